// The `town` and `train` sections of config.json: what the dashboard shows when the player runs a
// town or a train, and DashAlert, the alert line every dashboard section lists (town and train
// alerts, the neighbourhood's noticeboard, the facility's tannoy).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "schema/schema.hpp"

namespace bw {

// A line the dash shows while its condition holds.
struct DashAlert {
    Condition when;  // always present, not optional
    std::string text;
    bool urgent = false;

    bool operator==(const DashAlert&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = DashAlert;
        visit(field(&R::when, "when", "While"));
        visit(textField(&R::text, "text", "Text").required());
        visit(field(&R::urgent, "urgent", "Urgent").omitIfDefault());
    }
};

// Every member but the name and the alerts names a world-state variable the dash shows. With a
// treasury the day's net goes to it instead of the players' water, and the salary is paid out of it.
struct TownConfig {
    std::string name;
    std::string treasury;
    std::string trust;
    std::string water;
    std::string power;
    std::string safety;
    std::string population;
    std::string bell;
    std::string inOffice;
    std::string salary;
    std::vector<DashAlert> alerts;

    bool operator==(const TownConfig&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = TownConfig;
        visit(textField(&R::name, "name", "Name").omitIfDefault());
        visit(idField(&R::treasury, "treasury", "Treasury (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::trust, "trust", "Trust (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::water, "water", "Water (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::power, "power", "Power (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::safety, "safety", "Safety (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::population, "population", "Population (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::bell, "bell", "The Bell (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::inOffice, "inOffice", "In office (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::salary, "salary", "Salary (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&R::alerts, "alerts", "Alerts").omitIfDefault());
    }
};

// Data for the game's train dash only; no engine rule reads it.
struct TrainConfig {
    std::string name;
    std::string fuel;
    std::int32_t fuelMax = 20;  // the number a full tank stands for, not a variable
    std::string engine;
    std::string brakes;
    std::string couplings;
    std::string station;
    std::string next;
    std::string status;
    std::vector<std::string> stations;  // the route strip, in route order
    std::vector<DashAlert> alerts;

    bool operator==(const TrainConfig&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = TrainConfig;
        visit(textField(&R::name, "name", "Name").omitIfDefault());
        visit(idField(&R::fuel, "fuel", "Fuel (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&R::fuelMax, "fuelMax", "Fuel: full").range(1, 9999).omitIfDefault());
        visit(idField(&R::engine, "engine", "Engine (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::brakes, "brakes", "Brakes (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::couplings, "couplings", "Couplings (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::station, "station", "Station (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::next, "next", "Next station (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::status, "status", "Status (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(textListField(&R::stations, "stations", "Stations (the route strip)").omitIfDefault());
        visit(field(&R::alerts, "alerts", "Alerts").omitIfDefault());
    }
};

void readTownConfig(const ordered_json& value, TownConfig& target, const ReadContext& context, std::string_view path);
void readTrainConfig(const ordered_json& value, TrainConfig& target, const ReadContext& context, std::string_view path);
void readDashAlertList(const ordered_json& value, std::vector<DashAlert>& target, const ReadContext& context,
                       std::string_view path);
void readDashAlert(const ordered_json& value, DashAlert& target, const ReadContext& context, std::string_view path);

bool isKnownTownConfigKey(std::string_view key);
bool isKnownTrainConfigKey(std::string_view key);
bool isKnownDashAlertKey(std::string_view key);

}  // namespace bw

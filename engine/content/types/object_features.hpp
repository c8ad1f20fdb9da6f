// The optional features of an object template, each a record of its own read under its key: a
// door, a container, a sign, a bed (rest) and a task. A template has a feature exactly when its
// file gives the key a value other than null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/content/shared/job_text.hpp"
#include "engine/content/shared/kit.hpp"
#include "schema/schema.hpp"

namespace bw {

// Opens and closes; blocks while closed. How it stands until the game state says otherwise.
struct DoorDef {
    bool startsOpen = false;

    bool operator==(const DoorDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&DoorDef::startsOpen, "startsOpen", "Starts open"));
    }
};

struct ContainerDef {
    bool startsOpen = false;     // counts only when the object has no door
    std::vector<KitItem> items;  // for placements that give no contents of their own

    bool operator==(const ContainerDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&ContainerDef::startsOpen, "startsOpen", "Starts open"));
        visit(field(&ContainerDef::items, "items", "Contents"));
    }
};

struct SignLine {
    std::string text;
    std::optional<Condition> when;  // absent: always shown

    bool operator==(const SignLine&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(textField(&SignLine::text, "text", "Text").required());
        visit(field(&SignLine::when, "when", "When").omitIfDefault());
    }
};

struct SignDef {
    std::vector<SignLine> lines;

    bool operator==(const SignDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&SignDef::lines, "lines", "Lines").required());
    }
};

// A bed: time passes, the sleeper heals, the game saves.
struct RestDef {
    std::int32_t hours = 8;
    std::string line;

    bool operator==(const RestDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&RestDef::hours, "hours", "Hours").range(1, 72));
        visit(textField(&RestDef::line, "line", "Line").omitIfDefault());
    }
};

// A job done with the hands at the object, a minigame or a held button, then its effects.
struct TaskDef {
    std::string verb;
    std::string minigame;  // empty: hold the button
    std::string skill;
    std::string tool;          // an item id
    std::int32_t seconds = 3;  // length of a hold
    std::optional<Condition> when;
    Effects effects;  // not optional: a task always has an outcome, by default none
    std::optional<JobText> words;

    bool operator==(const TaskDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(textField(&TaskDef::verb, "verb", "Verb").required());
        visit(idField(&TaskDef::minigame, "minigame", "Minigame")
                  .omitIfDefault()
                  .help("weld, crush; empty: hold the button"));
        visit(idField(&TaskDef::skill, "skill", "Skill").omitIfDefault().ref(RefKind::Skill));
        visit(idField(&TaskDef::tool, "tool", "Tool").omitIfDefault().ref(RefKind::Item));
        visit(field(&TaskDef::seconds, "seconds", "Seconds (a hold)").range(1, 30).omitIfDefault());
        visit(field(&TaskDef::when, "when", "Only when"));
        visit(field(&TaskDef::effects, "effects", "Effects"));
        visit(field(&TaskDef::words, "words", "Minigame words")
                  .help("This job's own: the line when it's done, the plate, the shouts"));
    }
};

void readDoorDef(const ordered_json& value, DoorDef& target, const ReadContext& context, std::string_view path);
void readContainerDef(const ordered_json& value, ContainerDef& target, const ReadContext& context,
                      std::string_view path);
void readSignDef(const ordered_json& value, SignDef& target, const ReadContext& context, std::string_view path);
void readSignLineList(const ordered_json& value, std::vector<SignLine>& target, const ReadContext& context,
                      std::string_view path);
void readSignLine(const ordered_json& value, SignLine& target, const ReadContext& context, std::string_view path);
void readRestDef(const ordered_json& value, RestDef& target, const ReadContext& context, std::string_view path);
void readTaskDef(const ordered_json& value, TaskDef& target, const ReadContext& context, std::string_view path);

}  // namespace bw

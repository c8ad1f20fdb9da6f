// The readers of an item's armour and chem parts.
#include "engine/content/types/armor_chem.hpp"

namespace bw {

void readArmorDef(const ordered_json& value, ArmorDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readChemDef(const ordered_json& value, ChemDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw

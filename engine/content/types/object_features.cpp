// The named readers of an object template's features.
#include "engine/content/types/object_features.hpp"

namespace bw {

// Gives the features of an object readers that can be called by name, with the shared schema
// reader doing the work. The arguments pass through unchanged, and the keys and limits come from
// the record's own `reflect`, so a new field needs no change here. Records go through readObject;
// the sign's lines, the one list here, go through readArray.
void readDoorDef(const ordered_json& value, DoorDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readContainerDef(const ordered_json& value, ContainerDef& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

void readSignDef(const ordered_json& value, SignDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// Pairs with readSignLine: this one takes the whole JSON array, that one a single element.
void readSignLineList(const ordered_json& value, std::vector<SignLine>& target, const ReadContext& context,
                      std::string_view path) {
    readArray(value, target, context, path);
}

void readSignLine(const ordered_json& value, SignLine& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readRestDef(const ordered_json& value, RestDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readTaskDef(const ordered_json& value, TaskDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw

/*
 * Keeps exporter and importer functions in two hash maps keyed by type, held in one static that is
 * built on first use. Setting a type again overwrites its entry.
 */
#include "runtime/json/converters.h"

#include <unordered_map>

namespace json {

namespace {
struct Tables {
    std::unordered_map<std::type_index, Exporter> exporters;
    std::unordered_map<std::type_index, Importer> importers;
};
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

void Converters::SetExporter(std::type_index type, Exporter exporter) {
    tables().exporters[type] = std::move(exporter);
}

void Converters::SetImporter(std::type_index type, Importer importer) {
    tables().importers[type] = std::move(importer);
}

// The pointer leads into the table. Adding other types leaves it good, since unordered_map does
// not move its elements, but Clear ends it.
const Exporter* Converters::FindExporter(std::type_index type) {
    auto& t = tables().exporters;
    auto it = t.find(type);
    return it == t.end() ? nullptr : &it->second;
}

const Importer* Converters::FindImporter(std::type_index type) {
    auto& t = tables().importers;
    auto it = t.find(type);
    return it == t.end() ? nullptr : &it->second;
}

void Converters::Clear() {
    tables().exporters.clear();
    tables().importers.clear();
}

}  // namespace json

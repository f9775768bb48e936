#include "localization/LocalizationTable.h"

#include <pugixml.hpp>

#include <algorithm>

namespace delvora {
namespace {

// Whitespace-only text is kept by the parser so that a value of blanks survives; between
// entries it is only layout.
bool IsLayoutWhitespace(const pugi::xml_node& node) {
    if (node.type() != pugi::node_pcdata) {
        return false;
    }
    std::string_view text = node.value();
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

void AppendInnerText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendInnerText(child, out);
        }
    }
}

std::string AtOffset(std::ptrdiff_t offset) {
    return " (at byte " + std::to_string(offset) + ")";
}

}  // namespace

LocalizationTable::ReadResult LocalizationTable::Read(std::string_view xml, Entries& entries) {
    pugi::xml_document document;
    // The whole document is checked before any entry is taken, so a broken file adds nothing.
    const pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        return {false, std::string("not well-formed XML: ") + parsed.description() +
                           AtOffset(parsed.offset)};
    }

    const pugi::xml_node language = document.document_element().child("Language");
    for (pugi::xml_node node : language.children()) {
        if (IsLayoutWhitespace(node)) {
            continue;
        }
        if (node.type() != pugi::node_element) {
            return {false,
                    "text outside an entry inside \"Language\"" + AtOffset(node.offset_debug())};
        }
        std::string key = node.attribute("name").value();
        std::string value;
        AppendInnerText(node, value);
        if (entries.contains(key)) {
            return {false, "the key \"" + key + "\" appears twice" + AtOffset(node.offset_debug())};
        }
        entries.emplace(std::move(key), std::move(value));
    }
    return {true, {}};
}

}  // namespace delvora

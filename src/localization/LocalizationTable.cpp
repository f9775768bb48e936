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

// Markup inside an entry is a line break or an emphasis at most; a deeper nest is not a table
// of ours, and walking it must not cost a stack frame per level.
constexpr int kMaxEntryDepth = 32;

// The text of every text node below the entry, in document order; false when the entry nests
// deeper than kMaxEntryDepth.
bool AppendInnerText(const pugi::xml_node& entry, std::string& out) {
    int depth = 1;
    pugi::xml_node node = entry.first_child();
    while (node && node != entry) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            out += node.value();
        } else if (node.type() == pugi::node_element && node.first_child()) {
            if (++depth > kMaxEntryDepth) {
                return false;
            }
            node = node.first_child();
            continue;
        }
        while (node != entry && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node != entry) {
            node = node.next_sibling();
        }
    }
    return true;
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
        if (!AppendInnerText(node, value)) {
            return {false, "the entry \"" + key + "\" nests deeper than " +
                               std::to_string(kMaxEntryDepth) + " levels" +
                               AtOffset(node.offset_debug())};
        }
        if (entries.contains(key)) {
            return {false, "the key \"" + key + "\" appears twice" + AtOffset(node.offset_debug())};
        }
        entries.emplace(std::move(key), std::move(value));
    }
    return {true, {}};
}

}  // namespace delvora

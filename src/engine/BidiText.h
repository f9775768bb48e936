#pragma once

#include <string>
#include <string_view>

namespace engine {

// Paragraph direction and line order of right-to-left labels, for the text layout.
//
// A label's text arrives as the table gives it: Arabic in display form (already reordered for
// one line, drawn left to right) and, where code built the text, logical text after it (": " and
// a time, a space and a number). The layout turns such a line back into reading order, breaks
// it in that order and reorders each finished line for drawing; breaking the display form
// itself would put the last words on the first line.
class BidiText {
public:
    // Whether the text holds a letter written right to left (Arabic or Hebrew, in logical or
    // presentation forms): its paragraphs are laid out right to left.
    static bool HasRightToLeft(std::string_view utf8);

    // One line of a label in reading order: the stretch up to its last right-to-left letter is
    // display form and is turned back; what follows it was appended in reading order and is kept,
    // isolated left to right after its separator. Right-to-left table texts therefore begin
    // with a right-to-left letter.
    // isolateAppended false leaves the appended text to take the paragraph's direction.
    static std::string ToReadingOrder(std::string_view labelLine, bool isolateAppended = true);
    // A line that is display form throughout, including what follows its last letter (a time
    // whose units are Arabic but which ends in a digit), marked as such for the layout.
    static std::string MarkDisplayForm(std::string displayLine);

    // One line in reading order to the order it is drawn in, as a right-to-left paragraph:
    // numbers and Latin words inside keep their own order, brackets are mirrored. Letters are not
    // joined again: they already are in their presentation forms.
    static std::string LineToDisplay(std::string_view logicalLine);

    // The text without the isolates ToReadingOrder puts around appended text, for measuring.
    static std::string WithoutDirectionControls(std::string_view text);
};

}  // namespace engine

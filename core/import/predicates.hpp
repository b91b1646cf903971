// Small tests on one cell's text that tell a division label from a group
// marker, an identifier, a note or an instruction.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace courtlark::import {

// Division vocabulary: Mixed, Men's, Beginner, a token such as M or B
// standing alone, or a rating such as 3.5.
bool hasDivisionWords(std::string_view text);
// A short label with division words that is not a title or a block label.
bool looksLikeDivisionLabel(std::string_view text);
// Totals, notes, instructions, links and e-mail addresses.
bool looksLikeNoteOrContact(std::string_view text);
bool looksLikeInstructionRow(std::string_view text);
// 12, #12, T12, AB-7, Pool 1.
bool looksLikeIdentifier(std::string_view text);
// Group A, Court 12, Saturday Morning: a block without a division.
bool looksLikeGroupMarker(std::string_view text);
// The sheet is named after a division: by its words or by one of the
// tournament's division names.
bool sheetNameIsDivision(std::string_view name, const std::vector<std::string>& divisionNames);

}  // namespace courtlark::import

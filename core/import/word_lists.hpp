// The fixed vocabularies by which import cells are classified. All are
// compared against lower-cased text.
#pragma once

#include <array>
#include <string_view>

namespace courtlark::import::words {

using std::string_view_literals::operator""sv;

// Header cells naming the division column (a two-word form may also be
// written without its space).
inline constexpr std::array kDivisionHeaders = {
    "division"sv, "division name"sv, "division type"sv, "division ish"sv, "class"sv,
    "category"sv, "category name"sv, "bracket"sv, "event"sv, "event division"sv,
    "draw"sv, "flight"sv, "group"sv, "level"sv, "skill level"sv};

inline constexpr std::array kTeamHeaders = {
    "team"sv, "team name"sv, "team entry"sv, "team id"sv, "team number"sv, "team no"sv,
    "team #"sv, "team player"sv, "team players"sv, "registration team"sv,
    "registration id"sv, "registration number"sv, "registration no"sv, "registration #"sv,
    "pair"sv, "pair name"sv, "pair id"sv, "pair number"sv, "pair no"sv, "pair #"sv,
    "entry"sv, "entry name"sv, "entry id"sv, "entry number"sv, "entry no"sv, "entry #"sv,
    "roster"sv};

// A participant header starts with one of these, then an optional number.
inline constexpr std::array kParticipantStems = {"player"sv, "participant"sv, "partner"sv,
                                                 "teammate"sv, "registrant"sv, "person"sv,
                                                 "name"sv};
inline constexpr std::array kParticipantWholeHeaders = {
    "captain"sv, "team captain"sv, "team player"sv, "team member"sv, "first name"sv,
    "last name"sv};
inline constexpr std::array kParticipantNumberWords = {"one"sv, "two"sv};
inline constexpr std::array kParticipantNameParts = {"first"sv, "last"sv};
inline constexpr std::array kShortPlayerSuffixes = {"first"sv, "last"sv, "first name"sv,
                                                    "last name"sv, "name"sv};

// Contact, payment, rating and other metadata columns.
inline constexpr std::array kMetadataWords = {
    "email"sv,  "e mail"sv,    "phone"sv,   "mobile"sv,   "text"sv,    "sms"sv,
    "payment"sv, "paid"sv,     "fee"sv,     "dupr"sv,     "rating"sv,  "skill"sv,
    "gender"sv, "sex"sv,       "seed"sv,    "note"sv,     "comment"sv, "status"sv,
    "amount"sv, "address"sv,   "city"sv,    "state"sv,    "zip"sv,     "postal"sv,
    "birth"sv,  "date"sv,      "time"sv,    "timestamp"sv, "waiver"sv, "shirt"sv,
    "emergency"sv, "contact"sv, "id"sv,     "url"sv,      "instagram"sv, "facebook"sv};

inline constexpr std::array kDivisionWords = {
    "beginner"sv, "intermediate"sv, "mixed"sv,  "mxd"sv,    "men"sv,      "mens"sv,
    "women"sv,    "womens"sv,       "open"sv,   "singles"sv, "doubles"sv, "novice"sv,
    "advanced"sv, "recreational"sv, "senior"sv, "junior"sv};
inline constexpr std::array kDivisionTokens = {"beg"sv, "int"sv, "b"sv, "i"sv, "m"sv, "w"sv};

// Words that make a label a title rather than a division.
inline constexpr std::array kNotDivisionWords = {
    "tournament"sv, "registration"sv, "sign up"sv, "sign-up"sv, "signup"sv, "sign ups"sv,
    "sign-ups"sv,   "signups"sv,      "recreational"sv, "export"sv, "roster"sv};

// Labels of a block of a sheet rather than of a division.
inline constexpr std::array kBlockWords = {"group"sv, "section"sv, "wave"sv, "block"sv,
                                           "session"sv, "flight"sv, "pool"sv, "court"sv};
inline constexpr std::array kTimeOfDayWords = {"saturday"sv, "sunday"sv, "morning"sv,
                                               "afternoon"sv, "evening"sv};

inline constexpr std::array kNotePrefixes = {
    "total"sv, "subtotal"sv, "grand total"sv, "note"sv, "notes"sv, "instruction"sv,
    "instructions"sv, "do not edit"sv, "registration information"sv,
    "payment information"sv};
inline constexpr std::array kTotalWords = {"total"sv, "totals"sv, "subtotal"sv,
                                           "grand total"sv};
inline constexpr std::array kNoteColonWords = {"note"sv, "notes"sv, "instruction"sv,
                                               "instructions"sv};
inline constexpr std::array kLinkPrefixes = {"http://"sv, "https://"sv};

inline constexpr std::array kInstructionStartWords = {
    "reminder"sv, "please"sv, "do not edit"sv, "payment total"sv, "paid status"sv,
    "phone list"sv, "export"sv, "exported"sv, "generated"sv, "printed"sv};
inline constexpr std::array kInstructionPhrases = {"maintained by the organizer"sv,
                                                   "confirm waivers"sv};

inline constexpr std::array kTeamIdentifierHeaders = {"#"sv, "no"sv, "number"sv, "id"sv};
inline constexpr std::array kTeamIdentifierStems = {"team"sv, "entry"sv, "registration"sv};
inline constexpr std::array kTeamIdentifierSuffixes = {"id"sv, "number"sv, "no"sv, "#"sv};

// Participant group keys: the words that name one person of a pair.
inline constexpr std::array kPersonWords = {"p"sv, "player"sv, "participant"sv, "partner"sv,
                                            "teammate"sv, "person"sv, "name"sv};
inline constexpr std::array kFirstPersonMarks = {"one"sv, "1"sv, "a"sv};
inline constexpr std::array kSecondPersonMarks = {"two"sv, "2"sv, "b"sv};

// Sheets whose names say they hold no registrations.
inline constexpr std::array kUnrelatedSheetWords = {
    "instruction"sv, "readme"sv, "cover"sv,   "payment"sv, "invoice"sv, "score"sv, "result"sv,
    "schedule"sv,    "contact"sv, "email"sv,  "phone"sv,   "note"sv,    "info"sv};

// A sections sheet's rows before its first division.
inline constexpr std::array kPreambleStartWords = {"please"sv, "note"sv, "updated"sv,
                                                   "instruction"sv, "instructions"sv,
                                                   "thanks"sv, "thank you"sv};
inline constexpr std::array kPreambleWords = {"tournament"sv, "registration"sv, "sign up"sv,
                                              "sign ups"sv};

// Abbreviations in division labels.
struct Abbreviation {
  std::string_view token;
  std::string_view becomes;
};
inline constexpr std::array kLabelAbbreviations = {
    Abbreviation{"mens", "men"},        Abbreviation{"womens", "women"},
    Abbreviation{"ladies", "women"},    Abbreviation{"w", "women"},
    Abbreviation{"m", "men"},           Abbreviation{"mxd", "mixed"},
    Abbreviation{"mx", "mixed"},        Abbreviation{"beg", "beginner"},
    Abbreviation{"beginer", "beginner"}, Abbreviation{"int", "intermediate"}};

}  // namespace courtlark::import::words

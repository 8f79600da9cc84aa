// A script with a mistake of every kind the script check reports, and what it must report;
// shared by the check's own tests, vog-dat check and the marks in the editor.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "editor/script_check.h"

namespace vog::cases {

// Command words mistyped in every way (letters swapped, left out, changed, added, lower case,
// a word nothing knows, a typo of two words at once), words inside a remark, a comment and a
// string, and a remark still open at the end. ASCII only, so widget positions are columns.
inline const std::vector<std::string> kTypoScript = {
    "!SET_MAP D:\\maps",                        // 1
    "!SET_HUOSE 11",                            // 2
    "!SET_HOSE 13",                             // 3
    "!SET_HOUZE 14",                            // 4
    "!set_groupe 14",                           // 5
    "!set_house 11",                            // 6
    "!SET_FOO 1 2",                             // 7
    "{ !SET_HUOSE inside a remark",             // 8
    "  is not read } !ADD_WARE 1 !ADD_WAER 2",  // 9
    "// !SET_FOO in a comment",                 // 10
    "\"!SET_FOO in a string\" !SEN_GROUP 2",    // 11
    "(* left open !SET_FOO",                    // 12
    "!SET_HUOSE 11 is inside it",               // 13
};

inline const std::vector<Finding> kTypoScriptFindings = {
    {2, 1, 10, FindingKind::UnknownCommand,
     "Unbekannter Befehl !SET_HUOSE \u2013 meinten Sie !SET_HOUSE?"},
    {3, 1, 9, FindingKind::UnknownCommand,
     "Unbekannter Befehl !SET_HOSE \u2013 meinten Sie !SET_HOUSE?"},
    {4, 1, 10, FindingKind::UnknownCommand,
     "Unbekannter Befehl !SET_HOUZE \u2013 meinten Sie !SET_HOUSE?"},
    {5, 1, 11, FindingKind::UnknownCommand,
     "Unbekannter Befehl !set_groupe \u2013 meinten Sie !SET_GROUP?"},
    {7, 1, 8, FindingKind::UnknownCommand, "Unbekannter Befehl !SET_FOO"},
    {9, 29, 9, FindingKind::UnknownCommand,
     "Unbekannter Befehl !ADD_WAER \u2013 meinten Sie !ADD_WARE?"},
    // Close to both !SET_GROUP and !SEND_GROUP: neither is named.
    {11, 24, 10, FindingKind::UnknownCommand, "Unbekannter Befehl !SEN_GROUP"},
    {12, 1, 2, FindingKind::UnclosedRemark, "Kommentar wird nicht geschlossen"},
};

}  // namespace vog::cases

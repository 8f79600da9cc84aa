// The command words the program itself writes or colours: what the script check knows.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "editor/command_vocabulary.h"

namespace vog {

// The command words of the colouring's five keyword groups (the first word of each), of every
// line of the Create menu's templates, and of every line the generator windows build. There is
// no list of its own: the words are taken from those tables and line builders.
const CommandVocabulary& ScriptVocabulary();

// Adds the command word that starts each line of `text` (lines end at CR or LF; blanks before
// the word are passed over), if it has one.
void AddLeadingCommandWords(CommandVocabulary& vocabulary, std::string_view text);

}  // namespace vog

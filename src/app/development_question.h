// The development-build question: a Yes/No question box, Yes being the default.
#pragma once

#include <string>

namespace gamelogin {

// True when the player answers Yes.
bool AskDevelopmentBuildQuestion(const std::string& text);

}  // namespace gamelogin

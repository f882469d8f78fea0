// Text helpers for building pages and reading queries.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace operator_sim {

// Escapes a text for HTML element content and quoted attribute values.
std::string HtmlEscape(std::string_view text);

// A double-quoted JavaScript string literal. "<" is escaped too, so that a value can never
// close the script element it sits in.
std::string JsString(std::string_view text);

// Percent-encodes everything but the unreserved characters (as encodeURIComponent does).
std::string UrlEncode(std::string_view text);

// Decodes "%XX" escapes and "+" as a blank; a malformed escape is kept as it stands.
std::string UrlDecode(std::string_view text);

// Splits a query or form body into decoded name/value pairs, in their order. Each pair is
// split at its first "=", so values may hold "=" unescaped ("fail=/a.php=500:2").
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query);

// Replaces every "{{key}}" of the template by its value, in one pass.
std::string Fill(std::string_view page,
                 const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace operator_sim

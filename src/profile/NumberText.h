#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Text;

// The short number form used on every screen: in full below 10000, else two decimals and
// "k", "m" or "b" (12345 -> "12.35k"), between a prefix and a suffix. A negative value has no
// text: the result is empty and a widget keeps what it showed.
//
// `quotientOut`, when given, receives the scaled 32-bit quotient (v / 1000, 1000000 or
// 1000000000) whenever a lettered form is produced; it is left alone otherwise.
std::optional<std::string> NumberText(std::int32_t v, std::string_view prefix = {}, std::string_view suffix = {},
                                      float* quotientOut = nullptr);

// The same, appended to `out` (which is left alone for a negative value). Returns whether a
// text was produced. Lets callers reuse one buffer instead of building a new string.
bool AppendNumberText(std::string& out, std::int32_t v, std::string_view prefix = {}, std::string_view suffix = {},
                      float* quotientOut = nullptr);

// Puts the number text into a text widget; a negative value leaves the widget unchanged. This is
// what every screen's RenDer_Text calls. A null widget is a wiring mistake and throws
// std::invalid_argument.
void RenderNumberText(Text* widget, std::int32_t v, std::string_view prefix = {}, std::string_view suffix = {},
                      float* quotientOut = nullptr);

#pragma once
// The title's own data in the About box.

namespace resources {

// The title's web page: the About box's picture opens it, and its template shows it as
// text (style class "web-address").
constexpr char kTitleWebAddress[] = "https://www.example.com/";

}  // namespace resources

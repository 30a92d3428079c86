// Text put into the markup the tools write (a published page's HTML, a
// walkthrough's JUnit report).
#pragma once

#include <string>
#include <string_view>

namespace yarne {

// Text for an XML or HTML attribute or element: the five special characters
// as entities, control characters but tab and line end left out.
std::string MarkupEscaped(std::string_view text);

}  // namespace yarne

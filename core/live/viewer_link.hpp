// The viewer link: the page's address with the share id as the query
// parameter `live` and the viewer capability as the fragment. The page hands
// over location.search and location.hash as they are.
#pragma once

#include <string>
#include <string_view>

namespace courtlark {

struct ViewerLink {
  std::string shareId;
  std::string capability;
  bool valid = false;
};

// The share id is the first `live` value of the query, read as a form
// reads it; the capability is the fragment without its "#", percent-decoded.
// A link whose share id is not 32 to 128 hexadecimal digits, whose
// capability is not 40 to 128 characters of A-Z, a-z, 0-9, "-" and "_", or
// whose fragment holds a broken percent-escape is invalid, and then both
// texts are empty.
ViewerLink parseViewerLink(std::string_view search, std::string_view hash);

}  // namespace courtlark

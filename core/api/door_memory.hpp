// How the door asks the native allocator to treat the memory its calls free.
#pragma once

namespace courtlark {

// Called once, when the door is first opened.
void keepFreedMemoryForTheNextCall();

}  // namespace courtlark

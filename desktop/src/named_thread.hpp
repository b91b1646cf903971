// Runs one piece of work on a new thread with a given name and stack size,
// and waits for it. The desktop builds its application context this way so
// that deep work at start-up has a known, generous stack whatever the
// platform's default.
#pragma once

#include <cstddef>
#include <functional>

namespace courtlark::desktop {

enum class ThreadRun { Finished, NotCreated };

// `name` is cut to the 15 characters Linux keeps. `work` must not throw.
ThreadRun runOnNamedThread(const char* name, std::size_t stackBytes,
                           const std::function<void()>& work);

}  // namespace courtlark::desktop

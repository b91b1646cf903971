// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends.
#pragma once

#include <glib.h>

#include <filesystem>
#include <string>

namespace courtlark::desktop::testing {

class TemporaryFolder {
 public:
  TemporaryFolder() {
    gchar* made = g_dir_make_tmp("courtlark-desktop-XXXXXX", nullptr);
    path_ = made ? made : "";
    g_free(made);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace courtlark::desktop::testing

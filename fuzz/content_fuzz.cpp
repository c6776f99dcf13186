// Content files as the fuzzer makes them: the first byte picks which file of the game's content
// the rest replaces, and the whole content is loaded and checked as at start-up. A bad file must
// be refused with a ContentError naming it, never crash the loader.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Content.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "headless/HeadlessBackend.h"
#include "scenes/GameComponents.h"
#include "scenes/GameSetup.h"
#include "services/Log.h"

namespace fs = std::filesystem;

namespace {

// A copy of the content folder of links to the real files; one of them at a time is replaced.
struct Mirror {
  fs::path root;
  std::vector<fs::path> files;  // relative to root
};

const Mirror& Content() {
  static const Mirror mirror = [] {
    Mirror m;
    m.root = fs::temp_directory_path() / ("strikeline-content-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(m.root);
    const fs::path real = AssetsDir();
    for (const auto& e : fs::recursive_directory_iterator(real)) {
      const fs::path rel = fs::relative(e.path(), real);
      if (e.is_directory()) {
        fs::create_directories(m.root / rel);
      } else {
        fs::create_symlink(e.path(), m.root / rel);
        // What the start-up loader reads: clips, templates, layouts.
        const std::string top = rel.begin()->string();
        if (e.path().extension() == ".json" && (top == "animation" || top == "templates" || top == "layouts"))
          m.files.push_back(rel);
      }
    }
    std::sort(m.files.begin(), m.files.end());
    RegisterEngineComponents();
    RegisterGameComponents();
    return m;
  }();
  return mirror;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 512 * 1024) return -1;
  Log::SetSink([](std::string_view) {});
  const Mirror& m = Content();
  const fs::path rel = m.files[data[0] % m.files.size()];
  const fs::path target = m.root / rel;
  fs::remove(target);
  if (std::FILE* f = std::fopen(target.c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
  }
  {
    HeadlessBackend backend;
    Engine engine(backend, 1);
    try {
      LoadGameContent(engine, m.root.string());
    } catch (const ContentError&) {
      // refused with the file, the place and the reason
    }
  }
  fs::remove(target);
  fs::create_symlink(fs::path(AssetsDir()) / rel, target);
  return 0;
}

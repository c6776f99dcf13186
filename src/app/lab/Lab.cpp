/*
 * Runs the lab command from its arguments to the written tables. Options and profile files are
 * read first, so a bad command line ends before an engine is built. The engine is then set up with
 * the game's content, LabRun plays the battles on it, and the one result feeds the CSV files, the
 * chart and the printed summary. The log sink is shared by the whole process: it is silenced
 * before the game is registered and has to be put back on the ways out that follow.
 */
#include "app/lab/Lab.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "app/lab/LabChart.h"
#include "app/lab/LabOptions.h"
#include "app/lab/LabProgress.h"
#include "app/lab/LabReport.h"
#include "app/lab/LabRun.h"
#include "app/lab/LabSummary.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "scenes/GameSetup.h"
#include "services/Clock.h"
#include "services/Log.h"

namespace {

// These numbers are also spelled out in LabUsageText, so the two have to change together.
// kCannotStart covers a failed write of the results as well.
constexpr int kBattleFailed = 1;
constexpr int kUsageError = 2;
constexpr int kCannotStart = 4;

}  // namespace

int RunLab(int argc, char** argv) {
  std::string error;
  // argv[0] is the word "lab", so the options start at index 1; with no options the list is empty
  // and the defaults hold.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = ParseLabOptions(args, &error);
  if (!parsed) {
    std::cerr << "strikeline lab: " << error << "\n(strikeline lab --help lists the options)\n";
    return kUsageError;
  }
  const LabOptions& o = *parsed;
  if (o.help) {
    std::cout << LabUsageText();
    return 0;
  }

  std::vector<LabProfile> profiles;
  try {
    for (const std::string& file : o.profileFiles) profiles.push_back(LabProfile::FromLevelsFile(file));
  } catch (const std::exception& e) {
    std::cerr << "strikeline lab: " << e.what() << "\n";
    return kUsageError;
  }

  HeadlessBackend backend;
  Engine engine(backend, o.seed);
  // Nothing in a battle may depend on the day it is played.
  engine.clock().SetFixed(1767268800.0, 0);
  // A battle's log lines would tear the progress bar; the tables say what the lab learns.
  Log::SetSink([](std::string_view) {});
  try {
    std::filesystem::create_directories(o.out);
    RegisterGame(engine);
  } catch (const std::exception& e) {
    Log::SetSink({});
    std::cerr << "strikeline lab: cannot start: " << e.what() << "\n";
    return kCannotStart;
  }

  LabRun::Result result;
  // Zero workers means the option was not given. hardware_concurrency may return 0 when the count
  // is unknown, hence the floor of 1. This figure goes to the summary alone; LabRun receives the
  // options themselves.
  const int workers = o.workers > 0 ? o.workers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  try {
    LabRun run(engine, o, std::move(profiles));
    // The progress goes to stderr, which keeps stdout for the summary; the flag tells LabProgress
    // whether stderr is a terminal.
    LabProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1);
    result = run.Run(progress);
  } catch (const std::exception& e) {
    Log::SetSink({});
    std::cerr << "\nstrikeline lab: " << e.what() << "\n";
    return kBattleFailed;
  }
  Log::SetSink({});

  const std::filesystem::path dir(o.out);
  const std::string title = "Strikeline lab: " + o.modeName + " levels " + std::to_string(o.firstLevel) + "-" +
                            std::to_string(o.lastLevel) + ", " + std::to_string(o.battles) +
                            " bot battles a level, seed " + std::to_string(o.seed);
  try {
    // The files are written one after another, so a failure part way leaves the earlier ones in
    // the folder and still returns 4.
    LabReport::WriteFile((dir / "lab.csv").string(), LabReport::LevelsCsv(result.levels));
    LabReport::WriteFile((dir / "battles.csv").string(), LabReport::BattlesCsv(result.battles));
    if (o.greedy) LabReport::WriteFile((dir / "path.csv").string(), LabReport::PathCsv(result.path));
    LabReport::WriteFile((dir / "lab.svg").string(), LabChart::Svg(result.levels, o.firstLevel, o.lastLevel, title));
  } catch (const std::exception& e) {
    std::cerr << "strikeline lab: " << e.what() << "\n";
    return kCannotStart;
  }
  std::cout << LabSummary::Text(o, result, workers);
  std::cout << "wrote " << (dir / "lab.csv").string() << ", " << (dir / "battles.csv").string() << ", "
            << (o.greedy ? (dir / "path.csv").string() + ", " : "") << (dir / "lab.svg").string() << "\n";
  return 0;
}

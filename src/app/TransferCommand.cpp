/*
 * Turns a parsed command line into one progress transfer and an exit code. A help request is
 * answered before any path is resolved; otherwise the profile path is settled first, then a single
 * call does the work, and its result decides the output stream and the code.
 */
#include "app/TransferCommand.h"

#include <iostream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "profile/Progress_Transfer.h"
#include "services/SaveFolder.h"

namespace {
constexpr int kCannotUse = 4;
constexpr int kRefused = 5;
}  // namespace

int RunTransferCommand(const CommandLine& cl) {
  if (cl.help) {
    std::cout << "usage: strikeline " << cl.command << " FILE [--profile PATH]\n";
    return 0;
  }
  std::string profile;
  // DefaultProfilePath is asked only when no path was given; if it throws, the run ends before any
  // transfer starts.
  try {
    profile = cl.profilePath.empty() ? DefaultProfilePath() : cl.profilePath;
  } catch (const std::exception& e) {
    std::cerr << "strikeline: " << e.what() << "\n";
    return kCannotUse;
  }
  // Any command other than "export" runs as an import.
  const bool exporting = cl.command == "export";
  const Progress_Transfer::Result r = exporting ? Progress_Transfer::Export(profile, cl.transferFile)
                                                : Progress_Transfer::Import(profile, cl.transferFile);
  if (r.ok()) {
    std::cout << r.message << "\n";
    return 0;
  }
  if (exporting)
    std::cerr << "strikeline: export failed: " << r.message << "\n";
  else
    std::cerr << "strikeline: import refused: " << r.message << "; the profile " << profile << " was not changed\n";
  return r.fault == Progress_Transfer::Fault::BadFile ? kRefused : kCannotUse;
}

#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/PointerRouter.h"

class Button;
struct ControlBinding;
class Engine;
class GameObject;
class Scene;
class GameController;
class PlayerBot;
class Player_Controller;

// Runs a scenario script against the running engine: one verb per line, '#' starts a comment,
// one JSON object per line of output. See CommandLine.cpp for the verbs and exit codes.
class ScenarioRunner {
 public:
  ScenarioRunner(Engine& engine, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();
  // Returns the process exit code.
  int Run(std::istream& script);
  // One line against a game that runs on its own (the page's console); the code a script ending
  // there would exit with.
  int RunLine(const std::string& line);
  // Log lines are printed as {"log": ...} in script order; the app routes the log here.
  void OnLog(std::string_view line);
  // At most this many logic ticks for the whole run, then the run stops with exit code 5. For
  // runs of machine-made scripts (the fuzzer), where any wait must end soon; -1: no limit.
  void SetTickBudget(std::int64_t ticks) { tickBudget_ = ticks; }
  static constexpr int kTickBudgetSpent = 5;

 private:
  struct Failure {
    int exitCode;
    std::string message;
  };
  void ExecuteLine(const std::string& raw);
  int Ended(int code, const std::string& message);
  void Execute(const std::vector<std::string>& words, const std::string& rest);
  void Tick();
  void RunTicks(std::int64_t n);
  [[noreturn]] void Fail(int code, const std::string& message) const;
  void DumpProfile();
  void DumpUi();
  const GameController& Battle() const;
  void Expect(const std::vector<std::string>& words, const std::string& rest);
  void Press(const std::string& verb, const std::string& name);
  bool WaitUntil(const std::vector<std::string>& words);
  static bool IsCovered(const Scene& scene, const GameObject& o, const Button& b);
  void Control(const ControlBinding& c, bool pad, bool down);
  std::array<bool, 4> keyDirs_{}, padDirs_{};  // left, right, up, down held by `key` / `pad`
  void PointerVerb(const std::vector<std::string>& words);
  PointerRouter pointer_;  // the script's finger
  void Soak(const std::vector<std::string>& words);
  // Every shown text's drawn size lies inside its box (the window only).
  void ExpectTextsFit();
  // What those checks saw: each text on one line and the smallest share of the chosen text size
  // it was drawn at ("dump text-sizes"), so a tight box shows up by name.
  void DumpTextSizes();
  struct SeenText {
    float share = 1;
    bool wrapped = false;
  };
  std::map<std::string, SeenText> textsSeen_;  // "Scene: parent/name"
  void AdsVerb(const std::vector<std::string>& words);

  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  int line_ = 0;
  std::int64_t tickBudget_ = -1;
  std::vector<std::string> logSeen_;

  // The player fighter's verbs: "bot on|off", "dump player", "expect player FIELD VALUE".
  bool PlayerVerb(const std::vector<std::string>& words);
  const Player_Controller& Player() const;
  std::unique_ptr<PlayerBot> bot_;
};

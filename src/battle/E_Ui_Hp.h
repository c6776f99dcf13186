#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"

class GameObject;
class SpriteRenderer;

// One floating damage number (or block/dodge label), drawn from digit pictures in six slots:
// [0]-[2] leading digits, [3] the decimal separator, [4] the digit after it, [5] the letter.
// The trigger fired on its animation decides which slots show and floats the number away.
class E_Ui_Hp : public Component {
 public:
  static constexpr int kPictures = 13;  // digits 0-9, separator, thousands letter, millions letter
  static constexpr int kSeparator = 10;
  static constexpr int kThousands = 11;
  static constexpr int kMillions = 12;
  static constexpr int kSlots = 6;
  static constexpr int kKeep = -1;  // the slot keeps its previous picture

  // What a damage value shows: the picture index per slot (kKeep where the layout has no slot)
  // and the trigger of the layout. A value of 1000000000 or more shows nothing (null trigger).
  // The last digit of values below 1000 is replaced by a random digit, drawn here.
  struct Layout {
    std::array<int, kSlots> picture{kKeep, kKeep, kKeep, kKeep, kKeep, kKeep};
    const char* trigger = nullptr;
  };
  static Layout LayoutFor(std::int32_t value);

  static void BindOperations();

  void Awake() override;

  // Shows value `b` (critical when `a` is 1) at drawing order `spotinglayer`; `choose_Ani` is
  // 1 a damage number, 2 the block label, 3 the dodge label.
  void Add_Level_Ui_Hp(std::int32_t b, int a, int spotinglayer, int choose_Ani);
  // The number's animation has ended.
  void End_Hp_Action();

  std::vector<std::string> number_Sprites;
  std::vector<std::string> number_Sprites_nomar_Dame;   // scene: 13 pictures
  std::vector<std::string> number_Sprites_Crit_Dame;    // scene: 13 pictures
  std::array<SpriteRenderer*, kSlots> number_Render{};  // scene
  GameObject* hp_Ui_Ani = nullptr;                      // the animated object: this one

 private:
  // Every picture the number is drawn with: the six slots and the block and dodge labels. All of
  // them take the drawing order of each new number, so a later label draws above earlier numbers.
  std::vector<SpriteRenderer*> drawnParts_;
};

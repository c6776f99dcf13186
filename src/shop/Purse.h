#pragma once
#include <cstdint>
#include <string_view>

class Text;

// What the shop pays from and into: the player's balances, the popups that show a gain, the
// rewarded videos that pay one and the hub's way of writing numbers. The hub implements it, changing each balance the
// way every menu screen does (see Z_Main_Menu_Ui_Controller), so nothing in the shop needs the hub's header.
class Purse {
 public:
  virtual ~Purse() = default;

  virtual std::int32_t Gems() const = 0;
  virtual std::int32_t Balls() const = 0;
  // Adds `delta` (negative to spend) to a balance, redraws it and marks it for the next flush;
  // the caller checks a price first and flushes once.
  virtual void Change_Gem(std::int64_t delta) = 0;
  virtual void Change_Ball(std::int64_t delta) = 0;
  virtual void Change_Gold(std::int64_t delta) = 0;
  // Popups with the coin sound: kind 1 gem, 2 ball, 3 gold; pairs: 2 gem and ball.
  virtual void Set_Earn_Text_1_Value(int set_Ani_1_Value, std::int32_t set_Value_1_Value) = 0;
  virtual void Set_Earn_Text_2_Value(int set_Ani_2_Value, std::int32_t set_Earn_2_Value_1,
                                     std::int32_t set_Earn_2_Value_2) = 0;
  // Writes a number into `text_Get_Up` the way the hub writes its balances (short forms, with the
  // texts before and after).
  virtual void RenDer_Text(std::string_view nothing_Text_1, Text* text_Get_Up, std::int32_t value_Text_Need_Render,
                           std::string_view nothing_Text_2 = {}) = 0;
  // Asks for a rewarded video whose reward is paid by `code` once it was watched to the end.
  virtual void Ask_Reward_Video(int code) = 0;
  // Tells the player, for a moment, which balances fall short of a price they tried to pay
  // ("Not enough gems"); nothing when none does.
  virtual void Say_Too_Few(bool gems, bool balls, bool gold) = 0;
};

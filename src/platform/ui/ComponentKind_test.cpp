#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ui/UiWidgets.h"

namespace {

// A widget the game might derive: it shares its base's kind.
struct Caption : Text {};

// GetComponent tells the kinds the drawer looks for apart by a byte: it must find what a cast
// would, for a class derived from one with a kind too.
TEST(ComponentKindTest, LookUpsByKindFindWhatACastWould) {
  EngineFixture fx;
  GameObject* mixed = fx.scene().CreateObject("mixed");
  Image* image = mixed->AddComponent<Image>();
  Caption* caption = mixed->AddComponent<Caption>();
  Button* button = mixed->AddComponent<Button>();
  GameObject* plain = fx.scene().CreateObject("plain");
  Text* text = plain->AddComponent<Text>();
  fx.scene().FinishCreation();

  EXPECT_EQ(mixed->GetComponent<Image>(), image);
  EXPECT_EQ(mixed->GetComponent<Text>(), caption);
  EXPECT_EQ(mixed->GetComponent<Caption>(), caption);
  EXPECT_EQ(mixed->GetComponent<Button>(), button);
  EXPECT_EQ(mixed->GetComponent<Slider>(), nullptr);
  EXPECT_EQ(mixed->GetComponent<Widget>(), image);
  EXPECT_EQ(caption->kind(), ComponentKind::Text);
  EXPECT_EQ(plain->GetComponent<Text>(), text);
  EXPECT_EQ(plain->GetComponent<Caption>(), nullptr);  // a plain text is no caption
  EXPECT_EQ(plain->GetComponent<const Text>(), text);
}

}  // namespace

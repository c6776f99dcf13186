/*
 * Runs the music and sound switches together on one scene and checks bus levels, pictures and
 * stored values. Switches builds the scene and lets it start, so whatever a test wants in the
 * profile beforehand must be stored before it is constructed. Ticks have to run after a press
 * before the bus levels are read, because the mixer moves over time.
 */
#include "menus/Music_Controller.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "audio/AudioModel.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "menus/Sound_Music_Controller.h"
#include "profile/Profile_Store.h"
#include "ui/Image.h"

namespace {

// The two switches on one scene, with the mixer snapshots the game ships (each moves one bus).
struct Switches {
  // In each snapshot the first pair is the level per bus in decibels and the second tells which
  // buses it moves. Bus 0 is music and bus 1 is sound, so "Music_Mute" takes bus 0 to -80 and
  // leaves bus 1 alone.
  explicit Switches(EngineFixture& fx) {
    AudioModel& audio = fx.engine().audio();
    audio.AddSnapshot({"Music_Nomar", {0, 0}, {true, false}});
    audio.AddSnapshot({"Music_Mute", {-80, 0}, {true, false}});
    audio.AddSnapshot({"Sound_Nomar", {0, 0}, {false, true}});
    audio.AddSnapshot({"Sound_Mute", {0, -80}, {false, true}});
    GameObject* m = fx.scene().CreateObject("musicImage");
    musicImage = m->AddComponent<Image>();
    music = m->AddComponent<Music_Controller>();
    GameObject* s = fx.scene().CreateObject("Sound_Image");
    soundImage = s->AddComponent<Image>();
    sound = s->AddComponent<Sound_Music_Controller>();
    fx.scene().FinishCreation();
    fx.engine().RunTicks(3);  // the scene starts and the 0.01 s move completes
  }
  Image* musicImage;
  Image* soundImage;
  Music_Controller* music;
  Sound_Music_Controller* sound;
};

TEST(SoundSwitches, EachSwitchMutesOnlyItsBusAndRemembersIt) {
  EngineFixture fx;
  Switches sw(fx);
  AudioModel& audio = fx.engine().audio();
  EXPECT_EQ(sw.musicImage->shape, "switch_on");
  EXPECT_FLOAT_EQ(audio.BusDb(0), 0);

  // No tick runs between the two presses, so both moves are under way together and neither may
  // cancel the other.
  sw.sound->OnMusic();
  sw.music->OnMusic();
  fx.engine().RunTicks(2);
  EXPECT_FLOAT_EQ(audio.BusDb(0), -80);
  EXPECT_FLOAT_EQ(audio.BusDb(1), -80);
  EXPECT_EQ(sw.musicImage->shape, "switch_off");
  EXPECT_EQ(Profile_Store::GetInt("MUTE_MUSIC"), 1);
  EXPECT_EQ(Profile_Store::GetInt("SOUND_MUSIC"), 1);

  // Music back on leaves the effects muted: one switch never undoes the other.
  sw.music->OnMusic();
  fx.engine().RunTicks(2);
  EXPECT_FLOAT_EQ(audio.BusDb(0), 0);
  EXPECT_FLOAT_EQ(audio.BusDb(1), -80);
  EXPECT_EQ(sw.musicImage->shape, "switch_on");
  EXPECT_EQ(sw.soundImage->shape, "switch_off");
  EXPECT_EQ(Profile_Store::GetInt("MUTE_MUSIC"), 0);
}

TEST(SoundSwitches, AStoredMuteHoldsFromTheSceneStart) {
  EngineFixture fx;
  Profile_Store::SetInt("MUTE_MUSIC", 1);
  Profile_Store::Save();
  Switches sw(fx);
  EXPECT_FLOAT_EQ(fx.engine().audio().BusDb(0), -80);
  // Nothing was stored for the sound switch, so it has to come up on.
  EXPECT_FLOAT_EQ(fx.engine().audio().BusDb(1), 0);
  EXPECT_EQ(sw.musicImage->shape, "switch_off");
  EXPECT_EQ(sw.soundImage->shape, "switch_on");
}

}  // namespace

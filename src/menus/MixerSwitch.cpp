/*
 * Sets the picture if there is an image; the mixer moves either way.
 */
#include "menus/MixerSwitch.h"

#include "audio/AudioModel.h"
#include "engine/Engine.h"
#include "ui/Image.h"

void MixerSwitch::Apply(std::string_view snapshot, Image* image, const std::string& picture) {
  if (image) image->shape = picture;
  Engine::Get().audio().TransitionTo(snapshot, kTransitionSeconds);
}

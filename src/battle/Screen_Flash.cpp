#include "battle/Screen_Flash.h"

#include "core/GameObject.h"
#include "core/Time.h"
#include "ui/Image.h"

void Screen_Flash::Awake() {
  image_ = gameObject->GetComponent<Image>();
  if (image_) image_->enabled = false;
}

void Screen_Flash::Flash() {
  if (!image_) return;
  left_ = kSeconds;
  image_->color.a = kPeakAlpha;
  image_->enabled = true;
}

void Screen_Flash::Update() {
  if (left_ <= 0 || !image_) return;
  // On the real clock: a flash that came with a pause still fades out.
  left_ -= Time::unscaledDeltaTime;
  image_->color.a = left_ > 0 ? kPeakAlpha * left_ / kSeconds : 0;
  if (left_ <= 0) {
    left_ = 0;
    image_->enabled = false;
  }
}

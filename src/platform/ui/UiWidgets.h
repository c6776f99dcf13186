#pragma once
// Every UI widget type, for code that handles them all (input routing, dumps, drawing).
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Widget.h"

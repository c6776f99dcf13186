#pragma once
// Every UI widget type, for code that handles them all (input routing, dumps, drawing).
#include "Button.h"
#include "Image.h"
#include "Slider.h"
#include "Text.h"
#include "Widget.h"

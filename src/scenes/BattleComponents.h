#pragma once

// The battle's operation bindings and content component types ("GameController", "E_Ui_Hp",
// "Gold_Gem_Drop_Controller", "Camera_Controller", "BackGound_Controller", "BG_UI", "UI_Button").
void RegisterBattleComponents();

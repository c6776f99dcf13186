#pragma once

// Registers the ad drivers, the shop and the points panel: their bound operations, and the
// component types content puts on the hub's object ({"type": "Video_Ads"}, ...).
void RegisterAdsAndShopComponents();

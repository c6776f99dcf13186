/*
 * Forwards each call to the store the engine holds at that moment, so no pointer or value is
 * cached here. GetLevel alone adds a rule, the range from ProfileKeys.
 */
#include "profile/Profile_Store.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "profile/ProfileKeys.h"
#include "services/KeyValueStore.h"

namespace {
KeyValueStore& Store() {
  KeyValueStore* s = Engine::Get().store();
  // Throws instead of reading 0, which a caller could not tell from an absent key.
  if (!s) throw std::logic_error("the profile store is not open");
  return *s;
}
}  // namespace

std::int32_t Profile_Store::GetInt(std::string_view key) { return Store().GetInt(key).value_or(0); }

std::string Profile_Store::GetString(std::string_view key) { return Store().GetText(key).value_or(std::string()); }

std::int32_t Profile_Store::GetLevel(std::string_view key) {
  const std::int32_t v = GetInt(key);
  const ProfileKeys::KeyInfo* info = ProfileKeys::Find(key);
  // std::clamp needs lo <= hi, so a key with the empty default range must leave here. An absent
  // LEVEL_STORY reads 0 and is raised to 1.
  if (!info || !info->HasRange()) return v;
  return std::clamp(v, info->lo, info->hi);
}

bool Profile_Store::HasKey(std::string_view key) { return Store().Has(key); }

void Profile_Store::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

void Profile_Store::SetString(std::string_view key, std::string_view value) { Store().SetText(key, value); }

bool Profile_Store::Save() { return Store().Flush(); }

std::size_t Profile_Store::StoredKeys() { return Store().StoredKeys(); }

bool Profile_Store::KeepCopyBeforeReset(std::string* failure) { return Store().KeepCopyBeforeReset(failure); }

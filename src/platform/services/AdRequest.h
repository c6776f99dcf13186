#pragma once
#include <string>
#include <utility>
#include <vector>

// What the game says about the audience when it asks for an ad. A plain request says nothing;
// the builder adds only what a caller sets.
struct AdRequest {
  enum class Gender { Unknown, Male, Female };

  std::vector<std::string> testDevices;
  Gender gender = Gender::Unknown;
  // Unset (-1), no (0) or yes (1): providers treat "unset" differently from "no".
  int childDirected = -1;
  std::vector<std::pair<std::string, std::string>> extras;

  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& AddTestDevice(std::string device) {
    request_.testDevices.push_back(std::move(device));
    return *this;
  }
  Builder& SetGender(Gender gender) {
    request_.gender = gender;
    return *this;
  }
  Builder& TagForChildDirectedTreatment(bool yes) {
    request_.childDirected = yes ? 1 : 0;
    return *this;
  }
  Builder& AddExtra(std::string key, std::string value) {
    request_.extras.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

const char* AdGenderName(AdRequest::Gender gender);

// Recording prompts for tests: scripted password answers, recorded tips.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/prompt_port.h"

namespace hidora {

class FakePrompts : public PromptPort {
 public:
  // Answers given in order; once used up, every prompt gets defaultAnswer.
  std::deque<int> passwordAnswers;
  int defaultAnswer = kIdOk;
  // The expected password passed to each prompt, one entry per prompt shown.
  std::vector<std::wstring> passwordPrompts;
  std::vector<std::wstring> tips;
  // Run while a prompt or a tip is on screen: both are modal, and the program
  // keeps handling messages (hot keys, buttons) meanwhile.
  std::function<void()> whilePasswordAsks;
  std::function<void()> whileTipShows;

  int AskPassword(const std::wstring& expectedPassword) override {
    passwordPrompts.push_back(expectedPassword);
    if (whilePasswordAsks) whilePasswordAsks();
    if (passwordAnswers.empty()) return defaultAnswer;
    const int answer = passwordAnswers.front();
    passwordAnswers.pop_front();
    return answer;
  }

  void ShowTip(const std::wstring& text) override {
    tips.push_back(text);
    if (whileTipShows) whileTipShows();
  }
};

}  // namespace hidora

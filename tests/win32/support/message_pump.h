// Waiting in tests without sleeping blindly: pump this thread's messages (so
// hot keys, timers and sent messages are handled) until a condition holds or a
// deadline passes.
#pragma once

#include <functional>

namespace hidora::testing {

// Handles what is queued for this thread now, without waiting.
void PumpPending();

// Pumps until done() is true (checked before each wait) or timeoutMs passes.
// Returns done()'s last answer.
bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs = 5000);

// Pumps for a fixed time: for checking that something does NOT happen.
void PumpFor(unsigned milliseconds);

// Waits (without pumping) until done() holds or timeoutMs passes; for threads
// that have no windows.
bool WaitUntil(const std::function<bool()>& done, unsigned timeoutMs = 5000);

}  // namespace hidora::testing

/*
 * Fixes an end time when a wait starts and clears it when the wait ends, so changing waitTime
 * during a wait affects only the next one.
 */
#include "game/core/util/wait_for_seconds_real.h"

#include "engine/core/time.h"

namespace game {

void WaitForSecondsReal::OnAwait() {
    if (m_WaitUntilTime < 0.0f) m_WaitUntilTime = engine::Time::realtimeSinceStartup + waitTime;
}

bool WaitForSecondsReal::keepWaiting() {
    // Covers a poll that comes without OnAwait before it.
    if (m_WaitUntilTime < 0.0f) m_WaitUntilTime = engine::Time::realtimeSinceStartup + waitTime;
    if (engine::Time::realtimeSinceStartup < m_WaitUntilTime) return true;
    m_WaitUntilTime = -1.0f;
    return false;
}

}  // namespace game

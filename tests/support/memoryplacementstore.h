/*
 * Keeps one placement for each window name in a map, where a later save replaces the earlier one
 * and an unknown name loads as nullopt.
 */
#pragma once

#include "platform/windowplacementstore.h"

#include <QMap>

// An in-memory placement store that counts its saves; it can be told to fail them.
class MemoryPlacementStore final : public WindowPlacementStore
{
public:
    std::optional<WindowPlacement> load(const QString &window) const override
    {
        const auto it = m_placements.find(window);
        if (it == m_placements.end())
            return std::nullopt;
        return *it;
    }

    bool save(const QString &window, const WindowPlacement &placement) override
    {
        // Counted before the failure check, so saveCount includes the failed saves; these leave
        // the stored placement as it was.
        ++m_saves;
        if (m_failing)
            return false;
        m_placements.insert(window, placement);
        return true;
    }

    int saveCount() const { return m_saves; }
    void setFailing(bool failing) { m_failing = failing; }
    // The save count and the failing flag stay as they are.
    void clear() { m_placements.clear(); }

private:
    QMap<QString, WindowPlacement> m_placements;
    int m_saves = 0;
    bool m_failing = false;
};

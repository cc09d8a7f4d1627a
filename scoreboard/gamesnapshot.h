#pragma once

#include "core/currency.h"
#include "tempiva/clockmodel.h"

#include <QByteArray>
#include <QString>

#include <optional>

// One moment of a game as the journal keeps it: what the five number displays show (-1 is a
// blank display), the clock model's state, the preset the reset key restores, whether the
// buzzer has sounded for the clock's present zero, and whether the time of day is shown.
// Times are Currency seconds.
struct GameSnapshot
{
    // Written into every journal; a journal of any other version is not read.
    static constexpr int FormatVersion = 1;

    int home1 = 0;
    int home2 = 0;
    int visitor1 = 0;
    int visitor2 = 0;
    int period = 1;
    tempiva::ClockModel::State clock;
    Currency presetTime;
    bool buzzedAtZero = false;
    bool clockTime = false;

    friend bool operator==(const GameSnapshot &, const GameSnapshot &) = default;

    QByteArray toJson() const;
    // The snapshot a journal holds. Every field must be there with its type and within the
    // range the board can reach; otherwise nothing is returned and *error says what is wrong.
    static std::optional<GameSnapshot> fromJson(const QByteArray &data, QString *error = nullptr);
};

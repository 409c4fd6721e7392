// Asks the target for the Quarnis compatibility it currently works with; the result is that value.
#pragma once

#include "engine/command.h"

namespace ui::cmd {

class QuarnisCompat : public Command
{
    Q_OBJECT

public:
    // Name of the global engine state entry that holds the compatibility.
    static const QString kStateName;

    explicit QuarnisCompat(QObject* parent = nullptr);

protected:
    QString execute(Dispatcher& dispatcher, Target target) override;
};

} // namespace ui::cmd

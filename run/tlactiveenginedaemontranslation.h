// The daemon engine path: the command goes to the translation dispatcher, which runs it off the GUI
// thread; its end arrives through the command's signals, queued to this object.
#pragma once

#include "run/tlactivetranslation.h"

class TLActiveEngineDaemonTranslation : public TLActiveTranslation
{
    Q_OBJECT

public:
    TLActiveEngineDaemonTranslation(QSharedPointer<ui::cmd::Translation> translation, std::function<void()> finishCallback,
                                    QObject* parent = nullptr);

    void start() override;
    void cancel() override;
};

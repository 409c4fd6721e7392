// The Security page of the options: what the suite does to keep the user's data and machine safe, and
// where the key that seals the secrets of named connections is kept.
#pragma once

#include "options/optionspage.h"

class TLSettingsSecurity : public OptionsPage
{
    Q_OBJECT

public:
    explicit TLSettingsSecurity(QWidget* parent = nullptr);
    ~TLSettingsSecurity() override;

    QString title() const override;
    // Nothing on the page is changed by the user.
    bool apply(QString* error) override;
};

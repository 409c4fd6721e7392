// A coloured strip of text above a panel's contents: an information, warning or error notice. Links in the
// text open outside through QZYVOpenUrl, so only http, https and mailto links open.
#pragma once

#include <QLabel>

class QZYVBannerLabel : public QLabel
{
    Q_OBJECT

public:
    enum BannerStyle : int {
        kInformation = 0,
        kWarning = 1,
        kError = 2
    };

    explicit QZYVBannerLabel(QWidget* parent = nullptr);
    explicit QZYVBannerLabel(int style, QWidget* parent = nullptr);
    ~QZYVBannerLabel() override;

    // Styles outside the list read as information.
    void setBannerStyle(int style);
    int bannerStyle() const { return style_; }

private:
    void openLink(const QString& link);

    int style_ = kInformation;
};

/*
 * Declares the About dialog, which recentres itself whenever it is shown.
 */
#pragma once
#include <QDialog>

// The About window.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

/*
 * The About dialog, which handles being shown itself.
 */
#pragma once
#include <QDialog>

// The About window.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

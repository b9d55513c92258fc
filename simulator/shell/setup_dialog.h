#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <functional>

#include "settings/settings_store.h"
#include "shell/startup_options.h"
#include "shell/tlink.h"

namespace t4200::shell {

// SetupDialog, the "Program setup" dialog: the start-up options of the simulator. It reads the
// stored settings each time it is shown and writes them only on "&Accept"; "&Cancel", Esc and the
// close button leave settings and options as they were.
class SetupDialog : public QDialog {
    Q_OBJECT
public:
    SetupDialog(StartupOptions& options, QWidget* parent = nullptr);

    // Sets the check boxes from the stored settings (also run by the main window's first show).
    void ShowStoredSetup();

    QCheckBox& L1() { return *l1_; }
    QCheckBox& L4() { return *l4_; }
    QCheckBox& L3() { return *l3_; }
    QCheckBox& L2() { return *l2_; }
    LinkLabel& URL() { return *proxy_link_; }
    QPushButton& HelpButton() { return *help_; }
    QPushButton& Accept() { return *accept_; }
    QPushButton& Cancel() { return *cancel_; }

    // The update dialog's side of "Check for updates" and its proxy page; the main window
    // connects them. On its own the dialog uses the stored notification setting and the link
    // does nothing.
    std::function<bool()> CheckForUpdatesState;
    std::function<void(bool)> SetCheckForUpdates;
    std::function<void()> ShowProxySettingDialog;

Q_SIGNALS:
    // "&Help": the help topic to show.
    void HelpRequested(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadOptions();
    void PrepareToShow();
    void SaveSetup();
    void RequestHelp();
    void OpenProxySettings();

    settings::SettingsStore settings_;
    StartupOptions& options_;
    QCheckBox* l1_ = nullptr;
    QCheckBox* l4_ = nullptr;
    QCheckBox* l3_ = nullptr;
    QCheckBox* l2_ = nullptr;
    LinkLabel* proxy_link_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace t4200::shell

/*
 * Builds the program setup dialog and moves its check boxes to and from the stored settings.
 * Showing the dialog loads the boxes from the settings. Accept writes them back, refreshes
 * options_ and closes, while Cancel closes without writing. The update box goes through two
 * replaceable functions, and the proxy link and Help hand over to code outside the dialog.
 */
#include "shell/setup_dialog.h"

#include <QTabWidget>

#include "settings/settings_keys.h"

namespace t4200::shell {
namespace {

// The heights depend on each other: the tabs get 278 - 48 - 12 = 218, so from y = 8 they end at
// 226, 4 pixels above the button panel at 230.
constexpr int kClientWidth = 394;
constexpr int kClientHeight = 278;
constexpr int kButtonPanelHeight = 48;

// The x position counts from the button panel's left edge. Cancel at 300 ends at 384, which leaves
// the same margin of 10 on the right as Help has on the left.
QPushButton* MakeButton(const QString& caption, const QString& hint, int x, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(hint);
    button->setGeometry(x, 10, 84, 28);
    return button;
}

}  // namespace

SetupDialog::SetupDialog(StartupOptions& options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      options_(options) {
    setObjectName(QStringLiteral("TPSetup"));
    setWindowTitle(QStringLiteral("Program setup"));
    setFixedSize(kClientWidth, kClientHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // The path has to be set before ReadOptions runs at the end of the constructor, because that
    // reads through settings_.
    settings_.SetPath(settings::kSetupPath);

    auto* pages = new QTabWidget(this);
    pages->setGeometry(8, 8, kClientWidth - 16, kClientHeight - kButtonPanelHeight - 12);
    auto* startup = new QWidget;
    pages->addTab(startup, QStringLiteral("Program Startup"));
    // Rows are 30 pixels apart from y = 14, so row 3 sits at 104; the proxy link below takes the
    // place of row 4, 4 pixels lower and indented.
    const auto make_box = [startup](const char* name, const QString& caption, int row) {
        auto* box = new QCheckBox(caption, startup);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(16, 14 + row * 30, 330, 24);
        return box;
    };
    l1_ = make_box("L1", QStringLiteral("Show Simulator Information on Startup"), 0);
    l4_ = make_box("L4", QStringLiteral("Show New Product Infomation on Startup"), 1);
    l3_ = make_box("L3", QStringLiteral("Alternate Terminal Board"), 2);
    l2_ = make_box("L2", QStringLiteral("Check for updates"), 3);
    proxy_link_ = new LinkLabel(QStringLiteral("Use Proxy Server"), startup);
    proxy_link_->setObjectName(QStringLiteral("URL"));
    proxy_link_->setFocusPolicy(Qt::TabFocus);
    proxy_link_->move(36, 14 + 4 * 30 + 4);
    proxy_link_->adjustSize();
    connect(proxy_link_, &LinkLabel::Clicked, this, &SetupDialog::OpenProxySettings);

    auto* buttons = new QWidget(this);
    buttons->setGeometry(0, kClientHeight - kButtonPanelHeight, kClientWidth, kButtonPanelHeight);
    help_ = MakeButton(QStringLiteral("&Help"), QStringLiteral("Get Help!"), 10, buttons);
    accept_ =
        MakeButton(QStringLiteral("&Accept"), QStringLiteral("Accept drive setup"), 206, buttons);
    cancel_ =
        MakeButton(QStringLiteral("&Cancel"), QStringLiteral("Discard changes"), 300, buttons);
    // Enter triggers Accept unless another button has the focus.
    accept_->setDefault(true);
    connect(help_, &QPushButton::clicked, this, &SetupDialog::RequestHelp);
    connect(accept_, &QPushButton::clicked, this, &SetupDialog::SaveSetup);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Both functions get a default here because loading and saving call them without checking that
    // they are set.
    CheckForUpdatesState = [this] {
        return settings_.ReadBoolean(settings::kUpdateNotification,
                                     settings::kUpdateNotificationValue);
    };
    SetCheckForUpdates = [this](bool check) {
        settings_.WriteBoolean(settings::kUpdateNotification, settings::kUpdateNotificationValue,
                               check);
    };
    // Fills options_ at construction, before the dialog is ever shown.
    ReadOptions();
}

void SetupDialog::ReadOptions() {
    options_ = ReadStartupOptions(settings_);
}

// Loading here rather than in the constructor means that edits dropped by Cancel are gone when the
// same dialog is shown again.
void SetupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PrepareToShow();
}

void SetupDialog::PrepareToShow() {
    l3_->setChecked(options_.AlternateTerminalBoard);
    ShowStoredSetup();
}

void SetupDialog::ShowStoredSetup() {
    l1_->setChecked(
        settings_.ReadBoolean(settings::kStartupOptions, settings::kShowSimulatorInformation));
    l4_->setChecked(
        settings_.ReadBoolean(settings::kStartupOptions, settings::kShowProductAnnouncement));
    // Read through the function, not from kCheckForUpdates, so the box follows whatever source the
    // function uses.
    l2_->setChecked(CheckForUpdatesState());
    l3_->setChecked(settings_.ReadBoolean(settings::kStartupOptions, settings::kAlternateBoard));
}

// The update choice is stored twice, under kCheckForUpdates and through SetCheckForUpdates, and
// the box is loaded back from the second. options_ is read again before accept() so that it
// already matches the stored values when the dialog reports its result.
void SetupDialog::SaveSetup() {
    settings_.WriteBoolean(settings::kStartupOptions, settings::kShowSimulatorInformation,
                           l1_->isChecked());
    settings_.WriteBoolean(settings::kStartupOptions, settings::kShowProductAnnouncement,
                           l4_->isChecked());
    settings_.WriteBoolean(settings::kStartupOptions, settings::kCheckForUpdates, l2_->isChecked());
    settings_.WriteBoolean(settings::kStartupOptions, settings::kAlternateBoard, l3_->isChecked());
    SetCheckForUpdates(l2_->isChecked());
    ReadOptions();
    accept();
}

void SetupDialog::RequestHelp() {
    Q_EMIT HelpRequested(QStringLiteral("ProgramSetup"));
}

void SetupDialog::OpenProxySettings() {
    // Without a proxy dialog set, the link does nothing. Afterwards the update box is reloaded, so
    // an unsaved change to it gives way to the stored state, while the other boxes keep their
    // edits.
    if (ShowProxySettingDialog) {
        ShowProxySettingDialog();
        // The proxy page carries its own "check for updates" box.
        l2_->setChecked(CheckForUpdatesState());
    }
}

}  // namespace t4200::shell

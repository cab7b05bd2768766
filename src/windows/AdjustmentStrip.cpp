#include "windows/AdjustmentStrip.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include "player/Player.h"
#include "windows/BarHost.h"
#include "windows/ToolWindowStyle.h"

namespace wl {

// The values the strip adjusts: the player's, read and changed through it.
class AdjustmentStrip::Target : public AdjustmentTarget {
  public:
    explicit Target(Player& player) : player_(player) {}
    std::uint8_t Opacity() const override { return player_.Opacity(); }
    void SetOpacity(std::uint8_t alpha) override { player_.SetOpacity(alpha); }
    std::uint32_t PlayInterval() const override { return player_.Interval(); }
    void SetPlayInterval(std::uint32_t ms) override { player_.SetInterval(ms); }
    std::int32_t SpeechRate() override { return player_.SpeechRate(); }
    void SetSpeechRate(std::int32_t rate) override { player_.SetSpeechRate(rate); }
    std::int32_t WordIndex() const override { return player_.State().wordIndex; }
    void SetWordIndex(std::int32_t index) override { player_.SetWordIndex(index); }
    std::int32_t WordTotal() const override { return player_.State().wordTotal; }
    std::int32_t UnknownLeft() const override {
        const BarState& s = player_.State();
        return s.knownWords.Empty() ? -1 : s.unknownLeft;
    }

  private:
    Player& player_;
};

// The logic's slider is the strip's QSlider; its valueChanged signal is the
// change notification, emitted by setRange as well as by setValue.
class AdjustmentStrip::SliderAdapter : public AdjustmentSlider {
  public:
    explicit SliderAdapter(QSlider* slider) : slider_(slider) {}
    void SetRange(int minimum, int maximum) override { slider_->setRange(minimum, maximum); }
    void SetPosition(int position) override { slider_->setValue(position); }
    void SetEnabled(bool enabled) override { slider_->setEnabled(enabled); }

  private:
    QSlider* slider_;
};

AdjustmentStrip::AdjustmentStrip(BarHost& bar)
    : QWidget(bar.BarWidget(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      bar_(bar),
      target_(std::make_unique<Target>(bar.Model())),
      logic_(*target_) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(356, 33);

    auto* panel = new QWidget(this);
    panel->setObjectName("panel");
    panel->setGeometry(0, 0, 356, 33);
    panel->setAutoFillBackground(true);
    // A fixed colour with fixed dark text and controls on it, whatever the
    // desktop's palette.
    panel->setPalette(QPalette(kSkyBlue));

    nameLabel_ = new QLabel(panel);
    nameLabel_->setObjectName("nameLabel");
    nameLabel_->setFont(SongFont(12));
    nameLabel_->move(5, 10);

    slider_ = new QSlider(Qt::Horizontal, panel);
    slider_->setObjectName("slider");
    slider_->setGeometry(66, 10, 181, 15);
    slider_->setTickPosition(QSlider::NoTicks);
    slider_->setSingleStep(1);
    slider_->setRange(AdjustmentStripLogic::kInitialMinimum, AdjustmentStripLogic::kInitialMaximum);
    slider_->setValue(AdjustmentStripLogic::kInitialPosition);
    sliderAdapter_ = std::make_unique<SliderAdapter>(slider_);

    valueLabel_ = new QLabel(panel);
    valueLabel_->setObjectName("valueLabel");
    // Its text starts a little right of its edge, clear of the slider's
    // thumb at the maximum (see ShowTexts).
    valueLabel_->move(246, 10);

    closeButton_ = new QToolButton(panel);
    closeButton_->setObjectName("closeButton");
    closeButton_->setAutoRaise(true);
    closeButton_->setText(QStringLiteral("关闭"));
    closeButton_->setGeometry(305, 5, 41, 24);

    ShowTexts();
    // Connected after the initial range is set: only opening a mode and the
    // user move the slider from here on.
    connect(slider_, &QSlider::valueChanged, this, &AdjustmentStrip::OnSliderMoved);
    connect(closeButton_, &QToolButton::clicked, this, &QWidget::close);
}

AdjustmentStrip::~AdjustmentStrip() = default;

void AdjustmentStrip::OpenMode(AdjustmentMode mode) {
    logic_.Open(mode, *sliderAdapter_);
    ShowTexts();
    if (isHidden()) PlaceBelowBar();  // a visible strip stays where it is
    show();
    raise();
}

void AdjustmentStrip::PlaceBelowBar() { move(BelowBar(bar_)); }

void AdjustmentStrip::OnSliderMoved(int position) {
    logic_.ApplyPosition(position);
    ShowTexts();
}

void AdjustmentStrip::ShowTexts() {
    nameLabel_->setText(QString::fromStdString(logic_.NameCaption()));
    nameLabel_->adjustSize();
    valueLabel_->setText(QString::fromStdString(logic_.ValueText()));
    // A long text (the progress of a large book) is set smaller rather
    // than run into the close button's caption.
    const int captionWidth = closeButton_->fontMetrics().horizontalAdvance(closeButton_->text());
    const int room =
        closeButton_->x() + (closeButton_->width() - captionWidth) / 2 - 1 - valueLabel_->x();
    for (int px = 12; px >= 9; --px) {
        valueLabel_->setFont(SongFont(px));
        valueLabel_->setIndent(px > 9 ? 4 : 0);
        valueLabel_->adjustSize();
        if (valueLabel_->width() <= room) break;
    }
}

void AdjustmentStrip::contextMenuEvent(QContextMenuEvent* event) {
    // The strip's context menu is the bar's command menu.
    QWidget* barWindow = bar_.BarWidget();
    if (barWindow == nullptr) return;
    QContextMenuEvent forwarded(event->reason(), barWindow->mapFromGlobal(event->globalPos()),
                                event->globalPos(), event->modifiers());
    QCoreApplication::sendEvent(barWindow, &forwarded);
}

}  // namespace wl

#include "windows/AdjustmentStrip.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include "speech/SpeechClient.h"
#include "windows/BarHost.h"
#include "windows/SteeringStyle.h"

namespace wl {

// The values the strip adjusts, read and written on the bar.
class AdjustmentStrip::Target : public AdjustmentTarget {
  public:
    explicit Target(BarHost& bar) : bar_(bar) {}
    std::uint8_t Opacity() const override { return bar_.Opacity(); }
    void SetOpacity(std::uint8_t alpha) override { bar_.SetOpacity(alpha); }
    std::uint32_t PlayInterval() const override { return bar_.PlayInterval(); }
    void SetPlayInterval(std::uint32_t ms) override { bar_.SetPlayInterval(ms); }
    std::int32_t SpeechRate() override {
        SpeechClient* speech = bar_.Speech();
        return speech != nullptr ? speech->Rate() : 0;
    }
    void SetSpeechRate(std::int32_t rate) override {
        if (SpeechClient* speech = bar_.Speech()) speech->SetRate(rate);
    }
    std::int32_t WordIndex() const override { return bar_.State().wordIndex; }
    void SetWordIndex(std::int32_t index) override { bar_.State().wordIndex = index; }
    std::int32_t WordTotal() const override { return bar_.State().wordTotal; }

  private:
    BarHost& bar_;
};

// The logic's slider is TrackBar1; its valueChanged signal is the change
// notification, emitted by setRange as well as by setValue.
class AdjustmentStrip::Slider : public AdjustmentSlider {
  public:
    explicit Slider(QSlider* slider) : slider_(slider) {}
    void SetRange(int minimum, int maximum) override { slider_->setRange(minimum, maximum); }
    void SetPosition(int position) override { slider_->setValue(position); }
    void SetEnabled(bool enabled) override { slider_->setEnabled(enabled); }

  private:
    QSlider* slider_;
};

AdjustmentStrip::AdjustmentStrip(BarHost& bar)
    : QWidget(bar.BarWidget(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      bar_(bar),
      target_(std::make_unique<Target>(bar)),
      logic_(*target_) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(356, 33);

    auto* panel1 = new QWidget(this);
    panel1->setObjectName("Panel1");
    panel1->setGeometry(0, 0, 356, 33);
    panel1->setAutoFillBackground(true);
    QPalette pal = panel1->palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    panel1->setPalette(pal);

    label1_ = new QLabel(panel1);
    label1_->setObjectName("Label1");
    label1_->setFont(SongFont(12));
    label1_->move(5, 10);

    trackBar1_ = new QSlider(Qt::Horizontal, panel1);
    trackBar1_->setObjectName("TrackBar1");
    trackBar1_->setGeometry(66, 10, 181, 15);
    trackBar1_->setTickPosition(QSlider::NoTicks);
    trackBar1_->setSingleStep(1);
    trackBar1_->setRange(AdjustmentStripLogic::kDesignMinimum,
                         AdjustmentStripLogic::kDesignMaximum);
    trackBar1_->setValue(AdjustmentStripLogic::kDesignPosition);
    slider_ = std::make_unique<Slider>(trackBar1_);

    label2_ = new QLabel(panel1);
    label2_->setObjectName("Label2");
    // Its text starts a little right of its edge, clear of the slider's
    // thumb at the maximum (see ShowTexts).
    label2_->move(246, 10);

    speedButton1_ = new QToolButton(panel1);
    speedButton1_->setObjectName("SpeedButton1");
    speedButton1_->setAutoRaise(true);
    speedButton1_->setText(QStringLiteral("关闭"));
    speedButton1_->setGeometry(305, 5, 41, 24);

    ShowTexts();
    // Connected after the design range is set: only the opening steps and
    // the user move the slider from here on.
    connect(trackBar1_, &QSlider::valueChanged, this, &AdjustmentStrip::TrackBar1Change);
    connect(speedButton1_, &QToolButton::clicked, this, &QWidget::close);
}

AdjustmentStrip::~AdjustmentStrip() = default;

void AdjustmentStrip::OpenMode(AdjustmentMode mode) {
    logic_.Open(mode, *slider_);
    ShowTexts();
    if (isHidden()) PlaceBelowBar();  // a visible strip stays where it is
    show();
    raise();
}

void AdjustmentStrip::PlaceBelowBar() { move(BelowBar(bar_)); }

void AdjustmentStrip::TrackBar1Change(int p) {
    logic_.TrackBarChange(p);
    ShowTexts();
}

void AdjustmentStrip::ShowTexts() {
    label1_->setText(QString::fromStdString(logic_.NameCaption()));
    label1_->adjustSize();
    label2_->setText(QString::fromStdString(logic_.ValueText()));
    // A long text (the progress of a large book) is set smaller rather
    // than run into the close button's caption.
    const int captionWidth = speedButton1_->fontMetrics().horizontalAdvance(speedButton1_->text());
    const int room =
        speedButton1_->x() + (speedButton1_->width() - captionWidth) / 2 - 1 - label2_->x();
    for (int px = 12; px >= 9; --px) {
        label2_->setFont(SongFont(px));
        label2_->setIndent(px > 9 ? 4 : 0);
        label2_->adjustSize();
        if (label2_->width() <= room) break;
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

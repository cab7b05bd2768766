#include "app/ErrorReportDialog.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/BarLogic.h"
#include "app/BarX11.h"

namespace wl {
namespace {

// A 32 x 32 white cross on a red disc.
QPixmap ErrorPixmap() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(22, 22));
    p.drawLine(QPointF(22, 10), QPointF(10, 22));
    return pm;
}

}  // namespace

ErrorReportDialog::ErrorReportDialog(const std::string& lastError, UrlOpener opener)
    : QDialog(nullptr, Qt::Dialog | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      lastError_(lastError),
      opener_(std::move(opener)) {
    if (!opener_) opener_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    setObjectName("frmerrmsg");
    setWindowTitle(QStringLiteral("松果记词--错误提示"));
    setFixedSize(313, 170);
    move(350, 187);
    QFont f;
    f.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPixelSize(13);
    setFont(f);

    Label1 = new QLabel(this);
    Label1->move(80, 8);

    auto* image1 = new QLabel(this);
    image1->setGeometry(16, 24, 33, 33);
    image1->setPixmap(ErrorPixmap());
    image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(80, 32, 217, 49);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Base, QColor(212, 208, 200));  // the scroll-bar face colour
    Memo1->setPalette(pal);

    Label2 = new QLabel(this);
    Label2->move(16, 96);

    auto* bevel1 = new QFrame(this);
    bevel1->setGeometry(8, 113 + 6, 297, 1);
    bevel1->setFrameShape(QFrame::HLine);
    bevel1->setFrameShadow(QFrame::Sunken);

    BitBtn1 = new QPushButton(QStringLiteral("不发送错误信息"), this);
    BitBtn1->setGeometry(24, 136, 113, 25);
    BitBtn1->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("发送错误信息"), this);
    Button1->setGeometry(168, 136, 113, 25);
    Button1->setDefault(true);

    setTabOrder(BitBtn1, Memo1);
    setTabOrder(Memo1, Button1);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

QUrl ErrorReportDialog::MailUrl() const {
    const std::string url = MailtoUrl(kReportAddress, "松果记词错误信息", lastError_);
    return QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                QUrl::StrictMode);
}

void ErrorReportDialog::showEvent(QShowEvent* event) {
    SetX11NoBorderIcons(this);
    FormShow();
    QDialog::showEvent(event);
}

void ErrorReportDialog::FormShow() {
    Label1->setText(QStringLiteral("系统异常:错误信息如下："));
    Label1->adjustSize();
    Memo1->setPlainText(
        QString::fromUtf8(lastError_.data(), static_cast<qsizetype>(lastError_.size())));
    Label2->setText(QStringLiteral("请拷贝错误信息,发送到") + QString::fromLatin1(kSupportAddress) +
                    QStringLiteral(" ,谢谢！"));
    Label2->adjustSize();
}

void ErrorReportDialog::Button1Click() { opener_(MailUrl()); }

void ErrorReportDialog::BitBtn1Click() { hide(); }

}  // namespace wl

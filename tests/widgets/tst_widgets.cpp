#include "widgets/number_picture.h"

#include <QTest>

class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void numberPicture();
};

void TestWidgets::numberPicture()
{
    QCOMPARE(formatNumber(-85.04, QStringLiteral("##0.0")), QStringLiteral("-85,0"));
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"

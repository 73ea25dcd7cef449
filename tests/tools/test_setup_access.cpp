// placeholder
#include <QTest>
class TestSetupAccess : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(TestSetupAccess)
#include "test_setup_access.moc"

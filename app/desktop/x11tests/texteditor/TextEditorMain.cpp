// A plain text editor of its own process, for the tests on the X server: a
// drag from the program reaches it as from any other program's, and a drag
// out of it comes into the program as from another program's.
//
//   vorne_x11_text_editor REPORT X Y [TEXT]
//
// Shows one plain-text window at X, Y on the screen, with TEXT in it all
// selected (ready to be dragged away). Appends to the file REPORT, a line each:
//   at X Y WIDTH HEIGHT   where the text area is on the screen, again whenever it moves
//   offered TYPE...       the MIME types a drop offered
//   dropped TEXT          the text the drop brought (new lines as \n, backslashes doubled)
#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

// Each line is written whole at once, so a reader never sees half of one.
void Report(const QString& path, const QString& line) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write((line + '\n').toUtf8());
}

QString OneLine(QString text) { return text.replace('\\', "\\\\").replace('\n', "\\n"); }

class ReportingEditor : public QPlainTextEdit {
 public:
  explicit ReportingEditor(QString report) : m_Report(std::move(report)) {}

  void ReportPlace() {
    const QWidget* area = viewport();
    const QPoint at = area->mapToGlobal(QPoint(0, 0));
    const QString line = QString("at %1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(area->width()).arg(area->height());
    if (line == m_LastPlace) return;
    m_LastPlace = line;
    Report(m_Report, line);
  }

 protected:
  void dropEvent(QDropEvent* event) override {
    const QMimeData* data = event->mimeData();
    Report(m_Report, "offered " + data->formats().join(' '));
    Report(m_Report, "dropped " + OneLine(data->text()));
    QPlainTextEdit::dropEvent(event);
  }
  void moveEvent(QMoveEvent* event) override {
    QPlainTextEdit::moveEvent(event);
    ReportPlace();
  }
  void resizeEvent(QResizeEvent* event) override {
    QPlainTextEdit::resizeEvent(event);
    ReportPlace();
  }

 private:
  QString m_Report;
  QString m_LastPlace;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  bool xOk = false, yOk = false;
  const int x = args.size() > 3 ? args[2].toInt(&xOk) : 0;
  const int y = args.size() > 3 ? args[3].toInt(&yOk) : 0;
  if (args.size() < 4 || args.size() > 5 || !xOk || !yOk) {
    std::fprintf(stderr, "usage: vorne_x11_text_editor REPORT X Y [TEXT]\n");
    return 2;
  }
  ReportingEditor editor(args[1]);
  editor.setWindowTitle("Text Editor");
  editor.setPlainText(args.size() > 4 ? args[4] : QString());
  editor.selectAll();
  editor.resize(320, 200);
  editor.move(x, y);
  editor.show();
  // The window manager places the window after it is shown, and a move
  // event may not follow when it keeps the place asked for.
  constexpr int kPlacedAfterMs = 300;
  QTimer::singleShot(kPlacedAfterMs, &editor, [&editor] { editor.ReportPlace(); });
  return app.exec();
}

#include "platform/ui/FileDialogs.h"

namespace vorne::ui {

namespace {
HeadlessFileDialogs gHeadlessFileDialogs;
FileDialogBackEnd* gCurrentFileDialogs = nullptr;
}  // namespace

PutFileReply HeadlessFileDialogs::RunPutFile(const PutFileOptions& options, PutFileClient& client) {
  m_LastPut = options;
  PutFileArea area;
  std::string folder, name;
  client.Start(area, folder, name);
  if (!m_Put) return {};
  PutFileReply reply = m_Put(area, folder, name, client);
  if (reply.accepted) client.Accept(area);
  return reply;
}

std::vector<std::string> HeadlessFileDialogs::RunGetFiles(const GetFileOptions& options) {
  m_LastGet = options;
  return m_Get;
}

std::string HeadlessFileDialogs::RunChooseFolder(const std::string&) {
  ++m_FoldersAsked;
  return m_Folder;
}

FileDialogBackEnd& CurrentFileDialogs() { return gCurrentFileDialogs ? *gCurrentFileDialogs : gHeadlessFileDialogs; }
void SetFileDialogs(FileDialogBackEnd* backEnd) { gCurrentFileDialogs = backEnd; }

ScopedHeadlessFileDialogs::ScopedHeadlessFileDialogs() : m_Previous(gCurrentFileDialogs) {
  gCurrentFileDialogs = &m_BackEnd;
}
ScopedHeadlessFileDialogs::~ScopedHeadlessFileDialogs() { gCurrentFileDialogs = m_Previous; }

}  // namespace vorne::ui

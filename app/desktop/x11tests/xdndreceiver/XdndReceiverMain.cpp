// A drop target that speaks the X drag-and-drop protocol itself, as a plain
// text editor written without Qt does: it says it takes drops, asks the
// source for its text as UTF8_STRING and finishes the drop. The tests on the
// X server see through it that a drag offers its text under the names such
// programs ask for, not only under those Qt's own programs know.
//
//   vorne_x11_xdnd_receiver REPORT X Y
//
// Shows one window at X, Y. Appends to the file REPORT, a line each:
//   at X Y WIDTH HEIGHT   where the window is on the screen
//   offered ATOM...       the type names of a drag that entered
//   dropped TEXT          the UTF8_STRING text the drop brought (new lines as \n)
//   refused REASON        a drop that brought no text
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The protocol version this receiver speaks: 5 is what current toolkits use.
constexpr std::uint32_t kXdndVersion = 5;
constexpr int kWidth = 320;
constexpr int kHeight = 200;
// A drag offers more than three types through a property of its source window.
constexpr std::uint32_t kMoreThanThreeTypes = 1;
// Text past this is not a drag a test makes; the rest is left unread.
constexpr std::uint32_t kMaxTextWords = 1 << 20;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct Atoms {
  xcb_atom_t aware, enter, position, status, leave, drop, finished, selection, typeList, actionCopy, utf8, property;
};

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::string NameOf(xcb_connection_t* c, xcb_atom_t atom) {
  Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr), &std::free);
  if (!reply) return "?";
  return std::string(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

void Report(const char* path, const std::string& line) {
  if (FILE* f = std::fopen(path, "a")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

void SendToSource(xcb_connection_t* c, xcb_window_t source, xcb_atom_t type, const std::uint32_t (&data)[5]) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = source;
  message.type = type;
  std::memcpy(message.data.data32, data, sizeof data);
  xcb_send_event(c, 0, source, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(c);
}

std::vector<xcb_atom_t> OfferedTypes(xcb_connection_t* c, const Atoms& a, const xcb_client_message_event_t& enter) {
  const std::uint32_t* d = enter.data.data32;
  std::vector<xcb_atom_t> types;
  if ((d[1] & kMoreThanThreeTypes) == 0) {
    for (int i = 2; i < 5; ++i)
      if (d[i] != XCB_ATOM_NONE) types.push_back(d[i]);
    return types;
  }
  Reply<xcb_get_property_reply_t> list(
      xcb_get_property_reply(c, xcb_get_property(c, 0, d[0], a.typeList, XCB_ATOM_ATOM, 0, kMaxTextWords), nullptr),
      &std::free);
  if (!list || list->format != 32) return types;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
  types.assign(atoms, atoms + xcb_get_property_value_length(list.get()) / 4);
  return types;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vorne_x11_xdnd_receiver REPORT X Y\n");
    return 2;
  }
  const char* report = argv[1];
  const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "vorne_x11_xdnd_receiver: no X display\n");
    return 1;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.data;
  const Atoms a{Intern(c, "XdndAware"),      Intern(c, "XdndEnter"),     Intern(c, "XdndPosition"),
                Intern(c, "XdndStatus"),     Intern(c, "XdndLeave"),     Intern(c, "XdndDrop"),
                Intern(c, "XdndFinished"),   Intern(c, "XdndSelection"), Intern(c, "XdndTypeList"),
                Intern(c, "XdndActionCopy"), Intern(c, "UTF8_STRING"),   Intern(c, "VORNE_DROPPED")};

  const xcb_window_t window = xcb_generate_id(c);
  const std::uint32_t values[] = {screen->white_pixel,
                                  XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<std::int16_t>(x),
                    static_cast<std::int16_t>(y), kWidth, kHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const char title[] = "Plain Receiver";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, a.aware, XCB_ATOM_ATOM, 32, 1, &kXdndVersion);
  // The place and size asked for by the user, which the window manager keeps.
  constexpr std::uint32_t kUserPositionAndSize = 1 | 2;
  std::uint32_t sizeHints[18] = {kUserPositionAndSize, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                 kWidth, kHeight};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                      std::size(sizeHints), sizeHints);
  xcb_map_window(c, window);
  xcb_flush(c);

  xcb_window_t source = XCB_WINDOW_NONE;
  bool offersUtf8 = false;
  while (xcb_generic_event_t* raw = xcb_wait_for_event(c)) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
    const int kind = event->response_type & ~0x80;
    if (kind == XCB_CONFIGURE_NOTIFY || kind == XCB_MAP_NOTIFY) {
      Reply<xcb_translate_coordinates_reply_t> at(
          xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, screen->root, 0, 0), nullptr),
          &std::free);
      if (at)
        Report(report, "at " + std::to_string(at->dst_x) + " " + std::to_string(at->dst_y) + " " +
                           std::to_string(kWidth) + " " + std::to_string(kHeight));
    } else if (kind == XCB_CLIENT_MESSAGE) {
      const auto& message = *reinterpret_cast<xcb_client_message_event_t*>(event.get());
      const std::uint32_t* d = message.data.data32;
      if (message.type == a.enter) {
        source = d[0];
        std::string names;
        offersUtf8 = false;
        for (xcb_atom_t type : OfferedTypes(c, a, message)) {
          names += (names.empty() ? "" : " ") + NameOf(c, type);
          offersUtf8 = offersUtf8 || type == a.utf8;
        }
        Report(report, "offered " + names);
      } else if (message.type == a.position) {
        // Takes the drag anywhere in the window, as a copy, when it brings text.
        SendToSource(c, d[0], a.status, {window, offersUtf8 ? 1u : 0u, 0, 0, offersUtf8 ? a.actionCopy : 0});
      } else if (message.type == a.drop) {
        if (!offersUtf8) {
          Report(report, "refused no UTF8_STRING");
          SendToSource(c, d[0], a.finished, {window, 0, 0, 0, 0});
        } else {
          xcb_convert_selection(c, window, a.selection, a.utf8, a.property, d[2]);
          xcb_flush(c);
        }
      } else if (message.type == a.leave) {
        source = XCB_WINDOW_NONE;
      }
    } else if (kind == XCB_SELECTION_NOTIFY) {
      const auto& notice = *reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
      bool took = false;
      if (notice.property == XCB_ATOM_NONE) {
        Report(report, "refused the source gave no UTF8_STRING");
      } else {
        Reply<xcb_get_property_reply_t> text(
            xcb_get_property_reply(
                c, xcb_get_property(c, 1, window, a.property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxTextWords), nullptr),
            &std::free);
        if (text && text->format == 8) {
          const char* bytes = static_cast<const char*>(xcb_get_property_value(text.get()));
          Report(report, "dropped " + OneLine(std::string(bytes, xcb_get_property_value_length(text.get()))));
          took = true;
        } else {
          Report(report, "refused the text came in a form this receiver does not read");
        }
      }
      if (source != XCB_WINDOW_NONE)
        SendToSource(c, source, a.finished, {window, took ? 1u : 0u, took ? a.actionCopy : 0, 0, 0});
      source = XCB_WINDOW_NONE;
    }
  }
  xcb_disconnect(c);
  return 0;
}

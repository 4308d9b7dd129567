#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "host/Glyphs.h"
#include "host/Text.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkDialogView.h"

namespace host {
namespace {

// The longest face name the settings' font record holds, without its zero.
constexpr size_t kFaceBytes = 31;
constexpr const char* kPreviewText = u8"Aaあぁアァ亜以宇江尾";

// What the chooser offers: scalable families that cover Japanese, by a name the settings
// can hold in Shift-JIS; no vertical variants, no styles made up by the toolkit.
struct FamilyFilter {
  std::set<std::string> japanese;

  bool Offers(const PangoFontFamily* family, const PangoFontFace* face) const {
    const char* name = pango_font_family_get_name(const_cast<PangoFontFamily*>(family));
    if (!name || name[0] == '@' || !japanese.count(name)) return false;
    if (face && pango_font_face_is_synthesized(const_cast<PangoFontFace*>(face))) return false;
    const std::string sjis = Utf8ToSjis(name);
    return sjis.size() <= kFaceBytes && SjisToUtf8(sjis) == name;
  }
};

gboolean Filter(const PangoFontFamily* family, const PangoFontFace* face, gpointer data) {
  return static_cast<const FamilyFilter*>(data)->Offers(family, face);
}

}  // namespace

bool GtkBackend::ChooseFont(Dialog* owner, FontChoice& choice) {
  FamilyFilter filter;
  for (const std::string& family : JapaneseFontFamilies()) filter.japanese.insert(family);
  GtkWidget* chooser = gtk_font_chooser_dialog_new(nullptr, GtkDialogView::WindowOf(owner));
  GtkFontChooser* fonts = GTK_FONT_CHOOSER(chooser);
  // The size is fixed: only the family is chosen.
  gtk_font_chooser_set_level(fonts, GTK_FONT_CHOOSER_LEVEL_FAMILY);
  gtk_font_chooser_set_filter_func(fonts, &Filter, &filter, nullptr);
  gtk_font_chooser_set_preview_text(fonts, kPreviewText);
  // Opened on the face as the text is drawn with it: a face this system lacks shows the
  // font that stands in for it.
  const std::string family = InstalledFamilyFor(SjisToUtf8(choice.faceSjis));
  PangoFontDescription* initial = pango_font_description_new();
  if (!family.empty()) pango_font_description_set_family(initial, family.c_str());
  pango_font_description_set_size(initial, std::max(1, choice.points) * PANGO_SCALE);
  gtk_font_chooser_set_font_desc(fonts, initial);
  pango_font_description_free(initial);

  bool chosen = false;
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_OK) {
    PangoFontFamily* picked = gtk_font_chooser_get_font_family(fonts);
    const char* name = picked ? pango_font_family_get_name(picked) : nullptr;
    if (name && filter.Offers(picked, nullptr)) {
      choice.faceSjis = Utf8ToSjis(name);
      choice.weight = 400;
      chosen = true;
    }
  }
  gtk_widget_destroy(chooser);
  return chosen;
}

}  // namespace host

/* A sound card's control device that exists only in a file: an ALSA control plugin for
 * the mixer tests, so the ALSA mixer code runs without hardware. The file given as
 * "state" holds one line per volume element, "NAME MIN MAX LEFT RIGHT" (RIGHT -1 for a
 * mono element); writes go back to it. Without the file the card is absent, and a card
 * whose file goes away reports itself gone. */
#include <alsa/asoundlib.h>
#include <alsa/control_external.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* load stops after this many lines, and save writes back only what load kept. */
#define MAX_ELEMENTS 8
/* ALSA's simple mixer recognises a playback volume by this ending and names the element by what
   precedes it, so "Master Playback Volume" appears as "Master". */
#define SUFFIX " Playback Volume"

typedef struct {
  char name[64];
  long minimum, maximum, value[2];
  unsigned channels;
} element_t;

typedef struct {
  snd_ctl_ext_t ext;
  char path[512];
  int count;
  element_t elements[MAX_ELEMENTS];
  /* A pipe that gives ALSA a descriptor to poll. Nothing is written to it, so it never signals an
     event. */
  int wake[2];
} card_t;

/* Runs once, when the card is opened; later reads use the values in memory. Parsing ends at the
   first line that does not yield all five fields. */
static int load(card_t* card) {
  FILE* f = fopen(card->path, "r");
  if (!f) return -ENODEV;
  char name[48];
  long minimum, maximum, left, right;
  card->count = 0;
  while (card->count < MAX_ELEMENTS && fscanf(f, "%47s %ld %ld %ld %ld", name, &minimum, &maximum, &left, &right) == 5) {
    element_t* e = &card->elements[card->count++];
    /* The longest name fits exactly: 47 characters, 16 for the suffix and the terminator make 64. */
    snprintf(e->name, sizeof e->name, "%s%s", name, SUFFIX);
    e->minimum = minimum;
    e->maximum = maximum;
    e->value[0] = left;
    e->value[1] = right;
    e->channels = right < 0 ? 1 : 2;
  }
  fclose(f);
  return 0;
}

static int save(card_t* card) {
  FILE* f = fopen(card->path, "w");
  if (!f) return -ENODEV;
  for (int i = 0; i < card->count; ++i) {
    const element_t* e = &card->elements[i];
    /* Cuts the suffix off again, so the file keeps its short names: 22 - 16 = 6 characters leave
       "Master". A mono element gets its -1 back, which load needs to recognise it. */
    fprintf(f, "%.*s %ld %ld %ld %ld\n", (int)(strlen(e->name) - strlen(SUFFIX)), e->name, e->minimum, e->maximum,
            e->value[0], e->channels == 1 ? -1L : e->value[1]);
  }
  fclose(f);
  return 0;
}

static int present(const card_t* card) { return access(card->path, F_OK) == 0; }

/* Frees the whole card, including the embedded ext that ALSA was using, so nothing may touch
   either afterwards. */
static void card_close(snd_ctl_ext_t* ext) {
  card_t* card = ext->private_data;
  close(card->wake[0]);
  close(card->wake[1]);
  free(card);
}

static int elem_count(snd_ctl_ext_t* ext) { return ((card_t*)ext->private_data)->count; }

static int elem_list(snd_ctl_ext_t* ext, unsigned int offset, snd_ctl_elem_id_t* id) {
  card_t* card = ext->private_data;
  if (offset >= (unsigned)card->count) return -EINVAL;
  snd_ctl_elem_id_set_interface(id, SND_CTL_ELEM_IFACE_MIXER);
  snd_ctl_elem_id_set_name(id, card->elements[offset].name);
  return 0;
}

/* The key is the element's index in the array; the attribute, info, read and write callbacks index
   with it directly. */
static snd_ctl_ext_key_t find_elem(snd_ctl_ext_t* ext, const snd_ctl_elem_id_t* id) {
  card_t* card = ext->private_data;
  for (int i = 0; i < card->count; ++i)
    if (strcmp(snd_ctl_elem_id_get_name(id), card->elements[i].name) == 0) return (snd_ctl_ext_key_t)i;
  return SND_CTL_EXT_KEY_NOT_FOUND;
}

static int get_attribute(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, int* type, unsigned int* acc, unsigned int* count) {
  card_t* card = ext->private_data;
  *type = SND_CTL_ELEM_TYPE_INTEGER;
  *acc = SND_CTL_EXT_ACCESS_READWRITE;
  *count = card->elements[key].channels;
  return 0;
}

static int get_integer_info(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* minimum, long* maximum, long* step) {
  card_t* card = ext->private_data;
  *minimum = card->elements[key].minimum;
  *maximum = card->elements[key].maximum;
  *step = 0;
  return 0;
}

static int read_integer(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* value) {
  card_t* card = ext->private_data;
  if (!present(card)) return -ENODEV;
  /* Copies one long per channel, so the -1 that marks a mono element never reaches ALSA as a
     volume. */
  memcpy(value, card->elements[key].value, card->elements[key].channels * sizeof(long));
  return 0;
}

static int write_integer(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* value) {
  card_t* card = ext->private_data;
  /* This test has to come before save, whose fopen with "w" would create the file again and bring
     an unplugged card back. */
  if (!present(card)) return -ENODEV;
  element_t* e = &card->elements[key];
  /* Compared before the copy overwrites the old values. ALSA expects 1 for a changed value, 0 for
     an unchanged one and a negative code for a failure. */
  int changed = memcmp(e->value, value, e->channels * sizeof(long)) != 0;
  memcpy(e->value, value, e->channels * sizeof(long));
  int err = save(card);
  return err < 0 ? err : changed;
}

/* No changes from elsewhere; a card whose file went away has been unplugged. */
static int read_event(snd_ctl_ext_t* ext, snd_ctl_elem_id_t* id, unsigned int* mask) {
  (void)id;
  (void)mask;
  /* -EAGAIN tells ALSA that no event is waiting, while -ENODEV reports the card as lost. */
  return present(ext->private_data) ? -EAGAIN : -ENODEV;
}

/* Integer handlers are enough because get_attribute reports each element as an integer. The table
   is static since ext keeps a pointer to it after the open function returns. */
static const snd_ctl_ext_callback_t callbacks = {
    .close = card_close,
    .elem_count = elem_count,
    .elem_list = elem_list,
    .find_elem = find_elem,
    .get_attribute = get_attribute,
    .get_integer_info = get_integer_info,
    .read_integer = read_integer,
    .write_integer = write_integer,
    .read_event = read_event,
};

/* Opens the card from its configuration node. Until snd_ctl_ext_create succeeds, each failure path
   here must release what was acquired; afterwards card_close does it. */
SND_CTL_PLUGIN_DEFINE_FUNC(corvanel_fake) {
  (void)root;
  const char* path = NULL;
  snd_config_iterator_t i, next;
  snd_config_for_each(i, next, conf) {
    snd_config_t* n = snd_config_iterator_entry(i);
    const char* id;
    if (snd_config_get_id(n, &id) < 0) continue;
    /* These keys may stand in an ALSA definition without concerning the plugin. Any other key, or
       a "state" that is not a string, makes the open fail. */
    if (strcmp(id, "comment") == 0 || strcmp(id, "type") == 0 || strcmp(id, "hint") == 0) continue;
    if (strcmp(id, "state") == 0 && snd_config_get_string(n, &path) >= 0) continue;
    return -EINVAL;
  }
  if (!path) return -EINVAL;
  card_t* card = calloc(1, sizeof *card);
  if (!card) return -ENOMEM;
  snprintf(card->path, sizeof card->path, "%s", path);
  /* A missing file ends the open with -ENODEV before a pipe exists, which is how an absent card
     looks to the mixer. */
  int err = load(card);
  if (err < 0 || pipe(card->wake) < 0) {
    free(card);
    return err < 0 ? err : -errno;
  }
  card->ext.version = SND_CTL_EXT_VERSION;
  card->ext.card_idx = 0;
  strcpy(card->ext.id, "Fake");
  strcpy(card->ext.driver, "fake");
  strcpy(card->ext.name, "Fake card");
  strcpy(card->ext.longname, "A card in a file");
  strcpy(card->ext.mixername, "Fake mixer");
  card->ext.poll_fd = card->wake[0];
  card->ext.callback = &callbacks;
  /* The callbacks get only ext and find their card through this pointer, so it is set before ALSA
     receives the structure. */
  card->ext.private_data = card;
  err = snd_ctl_ext_create(&card->ext, name, mode);
  if (err < 0) {
    close(card->wake[0]);
    close(card->wake[1]);
    free(card);
    return err;
  }
  *handlep = card->ext.handle;
  return 0;
}
/* Exports the symbol by which ALSA finds the open function after loading the library. */
SND_CTL_PLUGIN_SYMBOL(corvanel_fake);

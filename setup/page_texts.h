// Every text the installer's pages show, in its four languages.
#pragma once

namespace kq::setup {

// Texts of one installer language. "&" marks the keyboard accelerator; text areas separate
// their paragraphs with an empty line. UTF-8.
struct PageTexts {
  const char* background_title;
  const char* application_title;
  const char* next;
  const char* next_destination;
  const char* cancel;
  const char* back;
  const char* welcome_caption;
  const char* welcome_text;
  const char* destination_caption;
  const char* destination_group;
  const char* destination_text;
  const char* destination_browse;
  const char* default_folder_name;
  const char* browser_caption;
  const char* browser_ok;
  const char* browser_cancel;
  const char* browser_path;
  const char* browser_folder_name;
  const char* browser_directory;
  const char* browser_drive;
  const char* browser_free;
  const char* browser_text;
  const char* setup_type_caption;
  const char* setup_type_choice;
  const char* setup_types[3];
  const char* setup_type_descriptions[3];
  const char* setup_type_folder_group;
  const char* setup_type_browse;
  const char* required_label;
  const char* free_label;
  const char* selection_caption;
  const char* selection_text;
  const char* solver_box;
  const char* builder_box;
  const char* drawer_box;
  const char* compact_box;
  const char* main_language;
  const char* help_language;
  const char* dictionary_language;
  const char* group_caption;
  const char* default_group;
  const char* group_label;
  const char* existing_label;
  const char* group_text;
  const char* ready_caption;
  const char* ready_summary_label;
  const char* ready_headings[3];
  const char* ready_text;
  const char* exit_caption;
  const char* exit_resume;
  const char* exit_exit;
  const char* exit_text;
  const char* nothing_selected_caption;
  const char* nothing_selected_text;
  const char* copying_caption;
  const char* copying_text;
  const char* complete_caption;
  const char* complete_finish;
  const char* complete_text;
  const char* german_dialog_caption;
  const char* german_yes;
  const char* german_no;
};

// The texts of a language code by the four-way rule (6, 7, 10, other).
const PageTexts& TextsFor(int installer_language);

}  // namespace kq::setup

// Prints, as one JSON array, the mutants Stryker's instrumenter makes of each
// JavaScript file named: where each starts and ends (line and column from
// 0) and the code that replaces that stretch. scripts/mutate applies them one
// at a time; Stryker's own runner cannot, as its switched mutants read the
// active one from Node's environment, which a page in a browser has not.
import fs from 'node:fs';
import { Instrumenter } from '@stryker-mutator/instrumenter';

const quiet = () => {};
const logger = {
  isTraceEnabled: () => false, isDebugEnabled: () => false, isInfoEnabled: () => false,
  trace: quiet, debug: quiet, info: quiet,
  warn: console.error, error: console.error, fatal: console.error,
};

// The build fills in the page's @NAME@ places; an empty array of the same
// length keeps the file parseable and every column where it was.
const parseable = (text) => text.replace(/@\w+@/g, (place) => `[${' '.repeat(place.length - 2)}]`);
const files = process.argv.slice(2).map((name) => ({ name, content: parseable(fs.readFileSync(name, 'utf8')), mutate: true }));
const result = await new Instrumenter(logger).instrument(files, { plugins: null, excludedMutations: [], ignorers: [] });
process.stdout.write(JSON.stringify(result.mutants.map((m) => ({
  file: m.fileName, mutator: m.mutatorName, start: m.location.start, end: m.location.end, replacement: m.replacement,
}))));
